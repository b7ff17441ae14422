// Spawn codes: the spawn data's codes, the counted ones with their counts.
#include "flight/spawn_codes.h"

#include <charconv>

namespace sortie {

std::optional<SpawnCode> parse_spawn_code(const SpawnTable& table, const std::string& code) {
    for (const SpawnAction& action : table.codes) {
        if (!action.counted) {
            if (code == action.code) return SpawnCode{&action, 1};
            continue;
        }
        if (code.size() <= action.code.size() || code.compare(0, action.code.size(), action.code) != 0) continue;
        const std::string digits = code.substr(action.code.size());
        int n = 0;
        const char* end = digits.data() + digits.size();
        auto [p, ec] = std::from_chars(digits.data(), end, n);
        // A step sends a handful; a count beyond this is a typing slip, not a barrage.
        constexpr int kMostAtOnce = 99;
        if (ec != std::errc() || p != end || n < 1 || n > kMostAtOnce || std::to_string(n) != digits) continue;
        return SpawnCode{&action, n};
    }
    return std::nullopt;
}

}  // namespace sortie
