// read_small_file: open without blocking (a FIFO would wait for a writer for ever), look at what
// was opened, and read at most one byte past the limit.
#include "engine/small_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sortie {
namespace {

std::optional<std::string> fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return std::nullopt;
}

}  // namespace

std::string size_words(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> read_small_file(const std::string& path, std::size_t limit, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(why, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string what = std::strerror(errno);
        ::close(fd);
        return fail(why, what);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(why, S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file");
    }
    const std::string too_large = "larger than " + size_words(limit);
    if (static_cast<std::size_t>(st.st_size) > limit) {
        ::close(fd);
        return fail(why, too_large);
    }
    std::string text;
    text.resize(limit + 1);  // one byte more tells a file that grew while it was read
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string what = std::strerror(errno);
            ::close(fd);
            return fail(why, what);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > limit) return fail(why, too_large);
    text.resize(done);
    return text;
}

}  // namespace sortie
