// Workers: fork, fly, write a line per run; the parent waits for all and reads every file.
#include "workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "headless/temp_folder.h"

namespace sortie {

// Splits the runs over `jobs` forked processes and gathers their records through one text file per
// worker, named by its number. The parent waits for the started workers before it reads, then
// takes the files in worker order, so records come back grouped by worker rather than in plan
// order. A mission run yields two records.
std::vector<RunRecord> fly_all(const std::vector<RunPlan>& plans, const std::vector<Player>& players, const std::string& assets,
                               const SpriteLibrary& sprites, const std::vector<Probe>& probes, int jobs) {
    TempFolder folder("sortie-playtest-runs");
    if (folder.path().empty()) throw std::runtime_error("cannot make a folder for the workers");
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            std::ofstream out(folder.path() + "/" + std::to_string(w));
            try {
                PictureGap gaps(sprites, assets + "sprites/");
                // Striding keeps the shares disjoint without any messages: with 3 jobs, worker 1
                // flies plans 1, 4, 7 and so on.
                for (std::size_t i = static_cast<std::size_t>(w); i < plans.size(); i += static_cast<std::size_t>(jobs)) {
                    out << to_line(fly(plans[i], players, assets, gaps, probes)) << '\n';
                }
            } catch (const std::exception& e) {
                // The parent says that a worker failed; this says why.
                std::cerr << "playtest: worker " << w << ": " << e.what() << "\n";
                _exit(1);
            }
            // _exit skips destructors, so buffered lines must be flushed by hand; the stream's
            // state then tells the parent whether writing worked.
            out.flush();
            _exit(out ? 0 : 1);
        }
        workers.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    if (failed) throw std::runtime_error("a worker failed");
    std::vector<RunRecord> records;
    for (int w = 0; w < jobs; ++w) {
        std::ifstream in(folder.path() + "/" + std::to_string(w));
        for (std::string line; std::getline(in, line);) {
            RunRecord r = from_line(line);
            // A whole mission's run from phase 0 is also that phase's attempt.
            if (r.run.kind == RunPlan::Kind::Mission) {
                RunRecord attempt = r;
                attempt.run.kind = RunPlan::Kind::Phase;
                // A crash in a later phase means phase 0 was survived, so its attempt drops the
                // crash and sets the gap figures to -1: a mission lost in phase 2 counts as a
                // phase 0 without a crash.
                if (r.crashed && r.crash_phase != 0) {
                    attempt.crashed = false;
                    attempt.hit.clear();
                    attempt.gap = attempt.avoidable = attempt.avoidable_late = -1;
                }
                records.push_back(attempt);
            }
            records.push_back(std::move(r));
        }
    }
    return records;
}

}  // namespace sortie
