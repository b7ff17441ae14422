// Spawn codes: a fixed table, plus missiles and flak with their counts.
#include "flight/spawn_codes.h"

#include <charconv>
#include <string>
#include <utility>

#include "shell/main2d.h"

namespace sortie {

std::optional<SpawnCode> parse_spawn_code(std::string_view code) {
    // A dozen codes: a scan of the table beats a lookup structure.
    static constexpr std::pair<std::string_view, void (*)(Main2D&)> kFixed[] = {
        {"G", [](Main2D& m) { m.make_ground(m.grdpos); }},
        {"g", [](Main2D& m) { m.create_ground(m.grdpos); }},
        // The sound restart that sets make_water apart happens at every mission step anyway.
        {"W", [](Main2D& m) { m.make_water(m.wtrpos); }},
        {"TK", [](Main2D& m) { m.create_tanks(); }},
        {"TK2", [](Main2D& m) { m.create_tanks2(); }},
        {"ART", [](Main2D& m) { m.create_artillery(); }},
        {"BF", [](Main2D& m) { m.create_building1(); }},
        {"HO", [](Main2D& m) { m.create_building2(); }},
        {"BU", [](Main2D& m) { m.create_bunker(); }},
        {"AA", [](Main2D& m) { m.create_AAgun(); }},
        {"DE", [](Main2D& m) { m.create_destroyer(); }},
        {"GB", [](Main2D& m) { m.create_gunboat(); }},
    };
    for (const auto& [name, operation] : kFixed) {
        if (name == code) return SpawnCode{operation, 1};
    }
    if (code.size() >= 2 && (code[0] == 'm' || code[0] == 'a')) {
        int n = 0;
        const char* end = code.data() + code.size();
        auto [p, ec] = std::from_chars(code.data() + 1, end, n);
        // A step sends a handful; a count beyond this is a typing slip, not a barrage.
        constexpr int kMostAtOnce = 99;
        if (ec != std::errc() || p != end || n < 1 || n > kMostAtOnce || std::to_string(n) != code.substr(1)) return std::nullopt;
        if (code[0] == 'm') return SpawnCode{[](Main2D& m) { m.create_missile(m.initial_pos); }, n};
        return SpawnCode{[](Main2D& m) { m.create_ackack(); }, n};
    }
    return std::nullopt;
}

void run_spawn_code(Main2D& main, const SpawnCode& code) {
    for (int i = 0; i < code.count; ++i) code.operation(main);
}

}  // namespace sortie
