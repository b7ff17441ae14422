// The browser build converts no character sets. The game's text is UTF-8 from end to end, and
// the C library's converter carries tables of every legacy code page (the large Asian ones among
// them), which came to an eighth of the compressed download. SDL, the one caller, is told that
// no conversion is to be had, as on a system without the converter.
#include <iconv.h>

#include <cerrno>
#include <cstddef>

extern "C" {

iconv_t iconv_open(const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

std::size_t iconv(iconv_t, char**, std::size_t*, char**, std::size_t*) {
    errno = EBADF;
    return static_cast<std::size_t>(-1);
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
