// FolderStorage: under a lock shared by every copy of the game on the folder, read the file,
// write the new text to a temporary file of this writer's own, flush it to disk, rename it over.
// The lock is only ever tried: a save that finds it taken is kept and made at a later poll, so
// the game's thread never waits on another copy.
#include "engine/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/small_file.h"

namespace sortie {
namespace {

void tell(std::string* why, const std::string& what) {
    if (why) *why = what;
}

std::string reason() { return std::strerror(errno); }

// The folder's lock on one file, tried once; closing the descriptor releases it.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            taken_ = errno == EWOULDBLOCK;
            return;
        }
        held_ = true;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }
    // Another copy holds it (rather than the lock file being impossible to open or lock).
    bool taken() const { return taken_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool taken_ = false;
};

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The path a write to `path` lands on: the end of its chain of links (a link's relative target is
// taken from the link's own folder), or `path` itself when it is no link. A target that does not
// exist yet is where the new file goes. Nothing for a chain that loops.
std::optional<std::string> final_target(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return std::nullopt;
        const std::string to(target, static_cast<std::size_t>(n));
        if (to.empty()) return std::nullopt;
        if (to.front() == '/') {
            path = to;
        } else {
            const std::size_t slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + to;
        }
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes the temporary files that writers of `base` left in `dir` when they were killed.
void sweep_folder(const std::string& dir, const std::string& base) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > base.size() + 4 && file.rfind(base + ".", 0) == 0 && file.compare(file.size() - 4, 4, ".tmp") == 0) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

FolderStorage::FolderStorage(std::string folder, std::chrono::milliseconds patience)
    : folder_(std::move(folder)), patience_(patience) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

FolderStorage::~FolderStorage() { flush(); }

std::string FolderStorage::path_of(const std::string& name) const { return folder_ + name; }

bool FolderStorage::exists(const std::string& name) const {
    // A link whose target is not there yet is no file: the first save creates the target.
    struct stat st {};
    return ::stat(path_of(name).c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<std::string> FolderStorage::read(const std::string& name, std::string* why) const {
    return read_small_file(path_of(name), kLargestFile, why);
}

void FolderStorage::sweep(const std::string& name) {
    // Under the lock no other writer is between its temporary file and its rename, so a temporary
    // file left here was left by a copy that was killed while saving. Once a run is enough: a
    // leftover is a few bytes, and the next start sweeps what a copy killed later leaves.
    if (swept_) return;
    swept_ = true;
    sweep_folder(folder_, name);
    if (const auto target = final_target(path_of(name)); target && *target != path_of(name)) {
        sweep_folder(folder_of(*target), base_of(*target));
    }
}

Storage::Outcome FolderStorage::merge_and_replace(const std::string& name, const std::deque<Merge>& merges, std::string* why,
                                                  std::string* text) {
    const std::optional<std::string> on_disk = exists(name) ? read(name) : std::nullopt;
    std::optional<std::string> merged = on_disk;
    for (const Merge& merge : merges) merged = merge(merged);
    if (text) *text = *merged;
    if (on_disk && *on_disk == *merged) return Outcome::Unchanged;
    return replace(name, *merged, why) ? Outcome::Written : Outcome::Failed;
}

Storage::Outcome FolderStorage::update(const std::string& name, const Merge& merge, std::string* why, std::string* text) {
    auto waiting = std::find_if(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.name == name; });
    const FolderLock lock(path_of(name + ".lock"));
    if (lock.taken()) {
        // Another copy is between its read and its rename: this save waits its turn in memory.
        if (waiting == deferred_.end()) {
            deferred_.push_back(Deferred{name, {}, std::chrono::steady_clock::now()});
            waiting = deferred_.end() - 1;
        }
        waiting->merges.push_back(merge);
        if (text) {
            // What it will write, as far as this copy can tell now: a read never finds a torn file.
            std::optional<std::string> merged = exists(name) ? read(name) : std::nullopt;
            for (const Merge& m : waiting->merges) merged = m(merged);
            *text = *merged;
        }
        return Outcome::Deferred;
    }
    // Without a lock file at all (a read-only folder), the update goes on: it fails or not on its own.
    if (lock.held()) sweep(name);
    std::deque<Merge> merges;
    if (waiting != deferred_.end()) {
        merges = std::move(waiting->merges);
        deferred_.erase(waiting);
    }
    merges.push_back(merge);
    return merge_and_replace(name, merges, why, text);
}

Storage::Outcome FolderStorage::write_deferred(bool wait, std::string* why) {
    Outcome result = Outcome::Unchanged;
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        bool made = false;
        for (;;) {
            const FolderLock lock(path_of(it->name + ".lock"));
            // A lock that never comes free (a copy stopped in the middle of a save): the file
            // still cannot tear, since every writer has its own temporary file, but a merge may
            // then miss that copy's save.
            const bool stuck = std::chrono::steady_clock::now() - it->since > patience_;
            if (!lock.taken() || stuck) {
                if (lock.held()) sweep(it->name);
                const Outcome outcome = merge_and_replace(it->name, it->merges, why, nullptr);
                if (outcome == Outcome::Failed) result = Outcome::Failed;
                else if (result != Outcome::Failed && outcome == Outcome::Written) result = Outcome::Written;
                made = true;
                break;
            }
            if (!wait) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        it = made ? deferred_.erase(it) : it + 1;
    }
    return result;
}

Storage::Outcome FolderStorage::poll(std::string* why) {
    if (deferred_.empty()) return Outcome::Unchanged;
    return write_deferred(false, why);
}

void FolderStorage::flush() {
    if (!deferred_.empty()) write_deferred(true, nullptr);
}

bool FolderStorage::replace(const std::string& name, const std::string& text, std::string* why) {
    const std::optional<std::string> target = final_target(path_of(name));
    if (!target) {
        tell(why, reason());
        return false;
    }
    // A name no other writer uses, created here and now: a file or link planted under it makes
    // the open fail rather than send the save somewhere else.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = *target + "." + std::to_string(::getpid()) + "-" + std::to_string(temp_count_++) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        tell(why, reason());
        return false;
    }
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    if (!ok) tell(why, reason());
    if (::close(fd) != 0 && ok) {
        tell(why, reason());
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target->c_str()) != 0) {
        tell(why, reason());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_of(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FolderStorage::rename(const std::string& from, const std::string& to) {
    return std::rename(path_of(from).c_str(), path_of(to).c_str()) == 0;
}

}  // namespace sortie
