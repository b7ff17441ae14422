// Scenario parser: words with their line and column, grouped into commands, checked as a whole.
#include "headless/scenario.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/shown_word.h"
#include "missions/script.h"

namespace sortie {
namespace {

// Turns scenario text into checked commands in two passes. split() cuts the text into words that
// carry their line and column, one list per command; Scenario::parse then takes the first word of
// each list as the verb and checks the rest against what that verb accepts. The first fault throws
// at the word to blame, so no half-read scenario is returned. Only the wording is checked here:
// whether a control is on the screen or an ad service is there shows when the simulator runs the
// command, and error_at() then uses the place kept in it.
struct Word {
    std::string text;
    int line, column;
};

// Splits the text into commands of words, keeping every word's place.
std::vector<std::vector<Word>> split(std::string_view text) {
    // The last list is the one being filled. A separator opens a new one only if that list has
    // words, so "tap;;tap" gives two commands, and parse can read words[0] unchecked.
    std::vector<std::vector<Word>> commands(1);
    int line = 1, column = 1;
    std::size_t i = 0;
    // Every step through the text goes through here, or line and column would drift from `i`.
    // Columns count bytes, and a tab counts as one.
    auto advance = [&] {
        if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
        ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        // The line end itself is left for the next round, where it closes the command; swallowed
        // here, "tap # now" would run on into the following line. A ';' inside the comment
        // separates nothing.
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') advance();
        } else if (c == ';' || c == '\n') {
            if (!commands.back().empty()) commands.emplace_back();
            advance();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            advance();
        } else {
            Word w{"", line, column};
            while (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '#' &&
                   text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                w.text += text[i];
                advance();
            }
            commands.back().push_back(std::move(w));
        }
    }
    // Text that is empty or ends in a separator leaves an open list without words.
    if (commands.back().empty()) commands.pop_back();
    return commands;
}

// Up to a year of game time: longer is a slip of the keyboard, and would not fit the clock.
constexpr double kLongestWait = 365.0 * 24 * 3600;

// The whole word must be a number, so "2.5s" fails although its start parses. from_chars also
// reads "inf" and "nan", which the finite test turns away. `out` may have been written even when
// the result is false.
bool parse_seconds(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0 && out <= kLongestWait;
}

const std::set<std::string> kAdEvents = {"loaded", "failed", "closed", "network-error", "reward",
                                         "banner-loaded", "rewarded-loaded", "rewarded-closed", "resize"};

}  // namespace

bool is_control_name(const std::string& name) {
    static const std::set<std::string> plain = {"start", "missions", "back", "survival", "music", "sound",
                                                "pause", "resume", "quit", "retry", "watch"};
    if (plain.count(name)) return true;
    // Accepts the prefix and a number from 1 to `last` in its plain form only: "link:4" passes,
    // "link:5" is out of range, and "link:04" parses as 4 but differs from "4" when written back.
    auto numbered = [&](std::string_view prefix, int last) {
        if (name.rfind(prefix, 0) != 0) return false;
        const std::string n = name.substr(prefix.size());
        int k = 0;
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), k);
        return !n.empty() && ec == std::errc() && p == n.data() + n.size() && k >= 1 && k <= last &&
               std::to_string(k) == n;
    };
    return numbered("mission:", kMostMissions) || numbered("link:", 4);
}

ContentError Scenario::error_at(const Command& command, const std::string& message) const {
    return ContentError(file, command.line, command.column, message);
}

Scenario Scenario::parse(std::string_view text, std::string file) {
    Scenario scenario{std::move(file), {}};
    auto fail = [&](const Word& w, const std::string& message) {
        throw ContentError(scenario.file, w.line, w.column, message);
    };
    for (const auto& words : split(without_byte_order_mark(text))) {
        const Word& verb = words[0];
        Command c;
        c.line = verb.line;
        c.column = verb.column;
        // Counts leave out the verb. A missing argument has no word to point at, so the verb is
        // blamed; a surplus is blamed on the first word too many.
        auto expect_args = [&](std::size_t low, std::size_t high) {
            if (words.size() - 1 < low) fail(verb, shown_word(verb.text) + " needs more arguments");
            if (words.size() - 1 > high) fail(words[high + 1], "unexpected " + shown_word(words[high + 1].text));
        };
        auto one_of = [&](const Word& w, std::initializer_list<const char*> modes) {
            for (const char* m : modes) if (w.text == m) return;
            std::string list;
            for (const char* m : modes) list += std::string(list.empty() ? "" : "|") + m;
            fail(w, "expected " + list + ", found " + shown_word(w.text));
        };
        if (verb.text == "wait") {
            c.kind = Command::Kind::Wait;
            expect_args(1, 1);
            if (!parse_seconds(words[1].text, c.seconds)) fail(words[1], "expected seconds, found " + shown_word(words[1].text));
        } else if (verb.text == "press") {
            c.kind = Command::Kind::Press;
            expect_args(1, 1);
            if (!is_control_name(words[1].text)) fail(words[1], "no control is called " + shown_word(words[1].text));
            c.args = {words[1].text};
        } else if (verb.text == "tap") {
            c.kind = Command::Kind::Tap;
            expect_args(0, 0);
        } else if (verb.text == "until-idle") {
            c.kind = Command::Kind::UntilIdle;
            // Without a max the wait still ends, after a day of game time, even if the game never
            // falls idle.
            c.seconds = 24 * 3600;
            expect_args(0, 2);
            // A single argument passes the count above but is never valid: "max" needs its number.
            if (words.size() == 2) fail(verb, "'until-idle' takes 'max SECONDS'");
            if (words.size() == 3) {
                if (words[1].text != "max") fail(words[1], "expected 'max', found " + shown_word(words[1].text));
                if (!parse_seconds(words[2].text, c.seconds)) fail(words[2], "expected seconds, found " + shown_word(words[2].text));
            }
        } else if (verb.text == "autopilot") {
            c.kind = Command::Kind::Autopilot;
            expect_args(1, 1);
            // The simulator takes any mode it does not know for off, so a misspelt one has to be
            // stopped here.
            one_of(words[1], {"off", "hold", "heights", "evade"});
            c.args = {words[1].text};
        } else if (verb.text == "reaction") {
            c.kind = Command::Kind::Reaction;
            expect_args(1, 1);
            const std::string& n = words[1].text;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), c.ticks);
            // A fraction such as "12.5" stops the integer parse at the point and is refused.
            if (ec != std::errc() || end != n.data() + n.size() || c.ticks < 0 || c.ticks > 600) {
                fail(words[1], "expected ticks from 0 to 600, found '" + n + "'");
            }
        } else if (verb.text == "invulnerable") {
            c.kind = Command::Kind::Invulnerable;
            expect_args(1, 1);
            one_of(words[1], {"on", "off"});
            c.args = {words[1].text};
        } else if (verb.text == "ad") {
            c.kind = Command::Kind::Ad;
            // Three is the most that 'reward' needs; the other events are held to their name alone
            // below. Replays check their ad lines through this branch too.
            expect_args(1, 3);
            if (!kAdEvents.count(words[1].text)) fail(words[1], "no ad event is called " + shown_word(words[1].text));
            if (words[1].text == "reward") {
                if (words.size() != 4) fail(verb, "'ad reward' takes NAME AMOUNT");
                double amount = 0;
                // The amount is only checked, under the same limits as a wait; the command keeps
                // it as the text that was written.
                if (!parse_seconds(words[3].text, amount)) fail(words[3], "expected an amount, found " + shown_word(words[3].text));
            } else if (words.size() > 2) {
                fail(words[2], "unexpected " + shown_word(words[2].text));
            }
            // The event name goes first, where the simulator looks for it, and its arguments
            // follow.
            for (std::size_t i = 1; i < words.size(); ++i) c.args.push_back(words[i].text);
        } else {
            fail(verb, "unknown command " + shown_word(verb.text));
        }
        scenario.commands.push_back(std::move(c));
    }
    return scenario;
}

}  // namespace sortie
