// The trace's line writer against the JSON library: every event the game writes, and values of
// every kind, must come out byte for byte as a JSON object built and dumped would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace sortie {
namespace {

using Json = nlohmann::ordered_json;

// The line as a JSON object of the same fields, built and dumped by the library.
std::string dumped(Tick tick, const char* ev, const Json& fields) {
    Json line = Json::object();
    line["t"] = seconds_at(tick);
    line["ev"] = ev;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The line the trace writes for the same fields, each passed as the value kind it holds.
std::string written(Tick tick, const char* ev, const Json& fields) {
    std::vector<TraceField> list;
    for (const auto& [key, value] : fields.items()) {
        TraceValue v = nullptr;
        switch (value.type()) {
        case Json::value_t::boolean: v = value.get<bool>(); break;
        case Json::value_t::number_integer: v = value.get<std::int64_t>(); break;
        case Json::value_t::number_unsigned: v = value.get<std::uint64_t>(); break;
        case Json::value_t::number_float: v = value.get<double>(); break;
        case Json::value_t::string: v = value.get_ref<const std::string&>(); break;
        case Json::value_t::null: break;
        default: v = value; break;
        }
        list.push_back({key, v});
    }
    std::string line;
    Trace trace(tick);
    trace.set_sink([&](const std::string& l) { line = l; });
    const TraceKey kind{std::string_view(ev)};  // a name known only at run time
    // An initializer list cannot be built at run time; emit takes one, so spread the vector.
    switch (list.size()) {
    case 0: trace.emit(kind); break;
    case 1: trace.emit(kind, {list[0]}); break;
    case 2: trace.emit(kind, {list[0], list[1]}); break;
    case 3: trace.emit(kind, {list[0], list[1], list[2]}); break;
    case 4: trace.emit(kind, {list[0], list[1], list[2], list[3]}); break;
    case 5: trace.emit(kind, {list[0], list[1], list[2], list[3], list[4]}); break;
    case 6: trace.emit(kind, {list[0], list[1], list[2], list[3], list[4], list[5]}); break;
    default: ADD_FAILURE() << "add a case for " << list.size() << " fields";
    }
    return line;
}

TEST(Trace, EveryEventTheGameWritesReadsAsTheLibraryWouldWriteIt) {
    const std::uint64_t big_id = 18446744073709551615ull;
    const struct {
        Tick tick;
        const char* ev;
        Json fields;
    } events[] = {
        {0, "input", {{"kind", "tap"}}},
        {1, "input", {{"kind", "press"}, {"control", "mission:16"}}},
        {7, "spawn", {{"id", 41u}, {"prefab", "Missile"}, {"x", 1000.0}, {"y", 1713.2832}, {"vx", -300.0}, {"vy", 0.0}}},
        {8, "spawn", {{"id", big_id}, {"prefab", "Tankteam"}, {"x", -0.0}, {"y", 2500.0}, {"vx", -412.5}, {"vy", 1e-7}}},
        {9, "remove", {{"id", 0u}}},
        {61, "label", {{"label", "altitude"}, {"text", "ALT : 1929"}}},
        {62, "label", {{"label", "instructions"}, {"text", " "}}},
        {63, "bar", {{"visible", true}, {"max", 198}, {"value", 0}}},
        {64, "bar", {{"visible", false}, {"max", 198.0}, {"value", 12.5}}},
        {65, "move", {{"node", "bomber"}, {"x", -890.0}, {"y", 1500.0}}},
        {66, "anim", {{"node", "bomber"}, {"anim", "crash"}}},
        {67, "audio", {{"player", "music2"}, {"action", "play"}, {"from", 37.083333333333336}}},
        {68, "audio", {{"player", "cruise"}, {"action", "stop"}}},
        {69, "volume", {{"player", "wind"}, {"db", -80.0}}},
        {70, "switch", {{"switch", "music"}, {"on", false}}},
        {71, "modulate", {{"control", "mission9"}, {"alpha", 0.5}}},
        {72, "camera", {{"smoothing", true}}},
        {73, "aircraft", {{"flag", 1}, {"crash", false}}},
        {74, "save", {{"text", R"({"llc":3,"score":12,"musicsound":1,"gamesound":0})"}}},
        {75, "ad", {{"call", "showInterstitial"}, {"result", true}}},
        {76, "log", {{"text", "Trying to reconnect after: 8 seconds"}}},
        {77, "url", {{"url", "https://sortie-game.example/store?a=1&b=\"2\""}}},
        {14159, "tick", Json::object()},
        {-3, "odd", {{"nothing", nullptr}, {"list", {1, "two", 3.5}}, {"map", {{"k", {{"deep", false}}}}}}},
        {5, "numbers", {{"a", -9223372036854775807ll - 1}, {"b", 1e21}, {"c", 123456789012345678.0}, {"d", 5e-324},
                        {"e", std::numeric_limits<double>::infinity()}, {"f", std::nan("")}}},
    };
    for (const auto& e : events) {
        EXPECT_EQ(written(e.tick, e.ev, e.fields), dumped(e.tick, e.ev, e.fields)) << e.ev;
    }
}

TEST(Trace, OddTextIsEscapedAsTheLibraryEscapesIt) {
    std::vector<std::string> texts = {"", "\"", "\\", "say \"hi\"\\n", "\x7f", "tab\there", "caf\xc3\xa9",
                                      "\xe2\x80\x94 dash", "\xf0\x9f\x9a\x80 four bytes", "\xef\xbb\xbf bom"};
    for (int c = 0; c < 0x20; ++c) texts.push_back(std::string("<") + static_cast<char>(c) + ">");
    texts.push_back(std::string("nul\0inside", 10));
    for (const std::string& text : texts) {
        const Json fields = {{"text", text}, {text, 1}};
        EXPECT_EQ(written(3, "label", fields), dumped(3, "label", fields)) << "text: " << Json(text).dump();
    }
}

// Text that is not UTF-8 (a stray byte in a scenario's ad event): the run goes on, the byte
// becomes U+FFFD, and the line stays JSON.
TEST(Trace, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
    for (const std::string text : {"\xff", "ab\xfe\xff", "\xc3", "caf\xc3", "\xe2\x28\xa1", "\xed\xa0\x80", "\xc0\xaf"}) {
        const Json fields = {{"text", text}};
        const std::string line = written(3, "log", fields);
        EXPECT_EQ(line, dumped(3, "log", fields));
        EXPECT_NE(line.find("\xef\xbf\xbd"), std::string::npos) << line;
        EXPECT_TRUE(Json::accept(line)) << line;
    }
}

TEST(Trace, NumbersReadAsTheLibraryWritesThem) {
    std::mt19937_64 random(19);
    std::vector<double> values;
    for (Tick t = 0; t < 20000; t += 7) values.push_back(seconds_at(t));
    // Whole numbers take a quick path up to where the library turns to exponents.
    for (int w = -5000; w <= 5000; w += 37) values.push_back(w);
    for (const double w : {-0.0, 999999999999999.0, -999999999999999.0, 1e15, 1e15 + 1, 1e16, 9007199254740993.0}) {
        values.push_back(w);
    }
    std::uniform_real_distribution<double> place(-5000, 5000);
    for (int i = 0; i < 2000; ++i) values.push_back(place(random));
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        values.push_back(x);
    }
    for (const double x : values) {
        const Json fields = {{"x", x}};
        ASSERT_EQ(written(1, "move", fields), dumped(1, "move", fields)) << "value with bits " << std::hexfloat << x;
    }
    for (Tick t = 0; t < 100000; t += 13) {
        ASSERT_EQ(written(t, "tick", Json::object()), dumped(t, "tick", Json::object())) << "tick " << t;
    }
}

// The game time is written from the whole tick, by its own quick path up to kQuickSecondsTicks:
// every tick of that range, and some beyond, must read as the library writes tick / 60, whether
// the writer has the tick's whole second from the tick before or not.
TEST(Trace, EveryTickTimeReadsAsTheLibraryWritesIt) {
    SecondsText seconds;
    auto check = [&](Tick t) {
        char quick[kSecondsTextMax], library[64];
        const char* quick_end = seconds.write(quick, t);
        const char* library_end = nlohmann::detail::to_chars(library, library + sizeof library, seconds_at(t));
        return std::string_view(quick, static_cast<std::size_t>(quick_end - quick)) ==
               std::string_view(library, static_cast<std::size_t>(library_end - library));
    };
    for (Tick t = -120; t < kQuickSecondsTicks + 120; ++t) {
        if (!check(t)) FAIL() << "tick " << t;
    }
    for (Tick t = kQuickSecondsTicks; t < (Tick{1} << 50); t = t * 3 + 1) {
        if (!check(t)) FAIL() << "tick " << t;
    }
    for (Tick t = kQuickSecondsTicks - 1; t > 0; t /= 3) {
        if (!check(t)) FAIL() << "tick " << t << " after a later one";
    }
}

// The types the game's own calls pass take the JSON kinds the library would give them.
TEST(Trace, EachCxxTypeTakesTheKindTheLibraryGivesIt) {
    const std::string name = "bomb1";
    const std::size_t count = 3;
    std::string line;
    const Tick tick = 90;
    Trace trace(tick);
    trace.set_sink([&](const std::string& l) { line = l; });
    trace.emit("mix", {{"f", 0.1f}, {"n", -2}, {"u", count}, {"b", true}, {"c", "text"}, {"s", name}});
    const Json expected = {{"f", 0.1f}, {"n", -2}, {"u", count}, {"b", true}, {"c", "text"}, {"s", name}};
    EXPECT_EQ(line, dumped(90, "mix", expected));
    // Names written as literals are checked as the code compiles: those that need escapes get them.
    trace.emit("say \"hi\"", {{"tab\there", 1}, {"caf\xc3\xa9", 2}, {"back\\slash", 3}});
    EXPECT_EQ(line, dumped(90, "say \"hi\"", {{"tab\there", 1}, {"caf\xc3\xa9", 2}, {"back\\slash", 3}}));
}

// The file writer's way: lines go straight into the trace's own block, each with its line end,
// and the block is handed on whenever the next piece would not fit, and at the end. It must hold
// exactly what a sink is given.
TEST(Trace, ABlockHoldsTheLinesASinkIsGiven) {
    std::string expected, handed_on;
    int full = 0;
    Tick tick = 0;
    Trace trace(tick);
    auto play = [&] {
        for (tick = 0; tick < 200; ++tick) {
            trace.emit("label", {{"label", "altitude"}, {"text", "ALT : " + std::to_string(1000 - tick)}});
            if (tick % 7 == 0) trace.emit("spawn", {{"id", 41u}, {"prefab", "Missile"}, {"x", 1000.0 + tick / 3.0}});
            if (tick % 50 == 0) trace.emit("log", {{"text", std::string(300, 'x') + "\t\xff"}});  // long, escaped
            if (tick == 120) trace.emit("save", {{"text", std::string(5000, 'y')}});  // longer than a block
        }
    };
    trace.set_sink([&](const std::string& line) { expected += line + "\n"; });
    play();
    trace.set_block(4096, [&](std::string_view block) {
        EXPECT_LE(block.size(), 5100u);
        handed_on += block;
        ++full;
    });
    EXPECT_TRUE(trace.on());
    play();
    EXPECT_GT(full, 4);
    trace.flush();
    EXPECT_EQ(handed_on, expected);
    // Once handed on, the lines are not handed on again.
    trace.flush();
    EXPECT_EQ(handed_on, expected);
}

// Two-text lines, as labels write them, must read as the same fields through emit(): with names
// and texts of any kind, and when the names stay while a text changes under them, in place too.
TEST(Trace, TwoTextLinesReadAsTheSameFieldsThroughEmit) {
    std::string name = "altitude";
    const std::string long_name(40, 'n');
    const std::string runtime_key = "text";
    struct Line {
        std::string first, second;
    };
    std::vector<Line> lines = {
        {"altitude", "ALT : 1915"}, {"altitude", "ALT : 1914"}, {"altitude", " "},
        {"altitude", std::string(96, 'a')}, {"altitude", std::string(97, 'a')},  // past the quick way
        {"altitudf", "ALT : 1913"}, {"altitude", "ALT : 1912"},                  // a name of the same size
        {"alt\"tude", "ALT : 1911"}, {"altitude", "ALT : 1910"},                // a name that needs escapes
        {"altitude", "say \"hi\""}, {"altitude", "caf\xc3\xa9"}, {"altitude", "\xff"},
        {"sixteen-chars-ok", "x"}, {"seventeen-chars-o", "x"}, {"seventeen-chars-o", "y"},
        {"", "empty"}, {"a", ""}, {long_name, "ALT : 1"}, {long_name, "ALT : 2"},
    };
    std::string via_texts, via_fields;
    Tick tick = 3;
    Trace texts(tick), fields(tick);
    texts.set_sink([&](const std::string& line) { via_texts += line + "\n"; });
    fields.set_sink([&](const std::string& line) { via_fields += line + "\n"; });
    auto both = [&](const TraceKey& first, std::string_view first_text, const TraceKey& second, std::string_view second_text) {
        texts.emit_texts("label", first, first_text, second, second_text);
        fields.emit("label", {{first, first_text}, {second, second_text}});
        ++tick;
    };
    for (const Line& line : lines) {
        // The name from the same string each time, changed in place: its place alone tells nothing.
        name.assign(line.first);
        both("label", name, "text", line.second);
    }
    both("label", "altitude", runtime_key, "ALT : 7");  // a key known only at run time
    both("label", "altitude", "text", "ALT : 8");
    both("label", "altitude", "anim", "ALT : 8");  // other names around the same texts
    both("node", "altitude", "anim", "ALT : 8");
    both("a_very_long_first_key_name_here", "altitude", "a_very_long_second_key_name", "ALT : 9");  // a long middle
    both("a_very_long_first_key_name_here", "altitude", "a_very_long_second_key_name", "ALT : 10");
    EXPECT_EQ(via_texts, via_fields);
    // The file writer's block holds the same.
    std::string blocks;
    tick = 3;
    texts.set_block(4096, [&](std::string_view block) { blocks += block; });
    for (const Line& line : lines) {
        name.assign(line.first);
        texts.emit_texts("label", "label", name, "text", line.second);
        ++tick;
    }
    texts.flush();
    EXPECT_EQ(blocks, via_fields.substr(0, blocks.size()));
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), '\n'), static_cast<std::ptrdiff_t>(lines.size()));
}

TEST(Trace, WritesNothingWithoutASink) {
    Tick tick = 0;
    Trace trace(tick);
    EXPECT_FALSE(trace.on());
    int lines = 0;
    trace.set_sink([&](const std::string&) { ++lines; });
    trace.emit("input", {{"kind", "tap"}});
    trace.set_sink(nullptr);
    trace.emit("input", {{"kind", "tap"}});
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace sortie
