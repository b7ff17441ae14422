// FolderStorage: under a lock shared by every copy of the game on the folder, read the file,
// write the new text to a temporary file of this writer's own, flush it to disk, rename it over.
#include "engine/storage.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sortie {
namespace {

void tell(std::string* why, const std::string& what) {
    if (why) *why = what;
}

std::string reason() { return std::strerror(errno); }

// Holds the folder's lock for one update. Another copy holds it only for the few milliseconds
// of its own save, so waiting a while is enough; if it never comes free (a copy stopped in the
// middle of a save), the update goes on without it: the file still cannot tear, since every
// writer has its own temporary file, but a merge may then miss that copy's save.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) return;
        using namespace std::chrono;
        const auto give_up = steady_clock::now() + seconds(2);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || steady_clock::now() > give_up) return;
            std::this_thread::sleep_for(milliseconds(1));
        }
        held_ = true;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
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

}  // namespace

FolderStorage::FolderStorage(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string FolderStorage::path_of(const std::string& name) const { return folder_ + name; }

bool FolderStorage::exists(const std::string& name) const {
    struct stat st {};
    return ::lstat(path_of(name).c_str(), &st) == 0;
}

std::optional<std::string> FolderStorage::read(const std::string& name, std::string* why) const {
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        tell(why, reason());
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            tell(why, reason());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

Storage::Outcome FolderStorage::update(const std::string& name, const Merge& merge, std::string* why) {
    const FolderLock lock(path_of(name + ".lock"));
    if (lock.held() && !swept_) {
        // Under the lock no other writer is between its temporary file and its rename, so a
        // temporary file left here was left by a copy that was killed while saving. Once a run
        // is enough: a leftover is a few bytes, and the next start sweeps what a copy killed
        // later leaves, so saves do not list the folder every time.
        swept_ = true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.empty() ? "." : folder_, ec)) {
            const std::string file = entry.path().filename().string();
            if (file.size() > name.size() + 4 && file.rfind(name + ".", 0) == 0 &&
                file.compare(file.size() - 4, 4, ".tmp") == 0) {
                ::unlink(entry.path().c_str());
            }
        }
    }
    std::optional<std::string> on_disk = exists(name) ? read(name) : std::nullopt;
    const std::string text = merge(on_disk);
    if (on_disk && *on_disk == text) return Outcome::Unchanged;
    return replace(name, text, why) ? Outcome::Written : Outcome::Failed;
}

bool FolderStorage::replace(const std::string& name, const std::string& text, std::string* why) {
    const std::string target = path_of(name);
    // A name no other writer uses, created here and now: a file or link planted under it makes
    // the open fail rather than send the save somewhere else.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = target + "." + std::to_string(::getpid()) + "-" + std::to_string(temp_count_++) + ".tmp";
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
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        tell(why, reason());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
