// whole_text: numbers in label texts are whole numbers with no fractional part.
#include <charconv>
#include <cmath>
#include <string>

namespace sortie {

char* write_whole_text(char* out, double value) {
    return std::to_chars(out, out + 21, static_cast<long long>(std::trunc(value))).ptr;
}

std::string whole_text(double value) {
    char text[21];
    return std::string(text, write_whole_text(text, value));
}

}  // namespace sortie
