// whole_text: numbers in label texts are whole numbers with no fractional part.
#include <cmath>
#include <string>

namespace sortie {

std::string whole_text(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace sortie
