// FolderStorage: write to a temporary file beside the target, flush it to disk, rename it over.
#include "platform/core/storage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace sortie {

// Turns plain names into files of one folder, whose prefix is fixed at construction. The
// constructor ends a non-empty folder with a slash so that path_of can simply join: "saves" and
// "data.json" give "saves/data.json", while an empty folder leaves names relative to the working
// directory. File errors come back as false or nullopt.
FolderStorage::FolderStorage(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string FolderStorage::path_of(const std::string& name) const { return folder_ + name; }

bool FolderStorage::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(path_of(name), ec);
}

std::optional<std::string> FolderStorage::read(const std::string& name) const {
    std::ifstream in(path_of(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on text, which nobody checks, so it reads as an empty string and
    // not as nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FolderStorage::write(const std::string& name, const std::string& text) {
    const std::string target = path_of(name);
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    // write may take only part of the bytes, so each round resumes at done; any negative result
    // ends the loop.
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure and the descriptor is
    // released.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened or synced does not
    // turn the result to false.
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
