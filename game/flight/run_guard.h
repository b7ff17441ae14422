// RunGuard: counts a mission or survival run as under way for as long as its routine lives,
// however it ends (finished, or destroyed with the world).
#pragma once

namespace sortie {

struct RunGuard {
    int& runs;
    explicit RunGuard(int& r) : runs(r) { ++runs; }
    ~RunGuard() { --runs; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

}  // namespace sortie
