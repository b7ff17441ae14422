// Spawn codes: the spawn data's codes, the counted ones with their counts.
#include "flight/spawn_codes.h"

#include <charconv>

namespace sortie {

std::optional<SpawnCode> parse_spawn_code(const SpawnTable& table, std::string_view code) {
    // A step sends a handful; a count beyond this is a typing slip, not a barrage.
    constexpr int kMostAtOnce = 99;
    if (code.empty()) return std::nullopt;
    for (const SpawnAction& action : table.codes) {
        // Most codes differ in their first letter: the scripts' 1,500 spawn codes are read at start.
        if (action.code.empty() || action.code.front() != code.front()) continue;
        if (!action.counted) {
            if (code == action.code) return SpawnCode{&action, 1};
            continue;
        }
        if (code.size() <= action.code.size() || !code.starts_with(action.code)) continue;
        // The count as written plainly: digits only, no leading zero.
        const std::string_view digits = code.substr(action.code.size());
        if (digits.front() == '0') continue;
        int n = 0;
        const char* end = digits.data() + digits.size();
        auto [p, ec] = std::from_chars(digits.data(), end, n);
        if (ec != std::errc() || p != end || n < 1 || n > kMostAtOnce) continue;
        return SpawnCode{&action, n};
    }
    return std::nullopt;
}

}  // namespace sortie
