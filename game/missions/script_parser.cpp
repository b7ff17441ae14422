// Mission script parser: lines of words with their columns, a header, then phases of steps.
#include "missions/script_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace sortie {
namespace {

// A mission flies for an hour at most: one step is one second. The bound keeps every count the
// runner and the summaries make (steps, repetitions, seconds) well inside an int.
constexpr int kMostSteps = 3600;

// A word of a line: a view into the script's text (or into a word of it), never a copy.
struct Word {
    std::string_view text;
    // Columns count bytes from 1. A word cut out of another word is given a shifted column, so
    // that a message still points into the script's line; the words inside a cue count from its
    // colon until codes() shifts them.
    int column;
};

// Reads one script and is then spent: parse() moves script_ out. It holds only a view of the text,
// which has to stay alive until parse() returns.
class Parser {
public:
    Parser(std::string_view text, const std::string& file, const SpawnTable& spawns) : text_(text), file_(file), spawns_(spawns) {}
    MissionScript parse();

private:
    // Marked noreturn so that yes_no can end in it without a value to return.
    [[noreturn]] void fail(int line, int column, const std::string& message) const {
        throw ContentError(file_, line, column, message);
    }
    // The words of a line into `words`, which is cleared first and keeps its room.
    void words_of(std::string_view line, int number, std::vector<Word>& words) const;
    double number_of(const Word& w, int line, bool whole) const;
    int whole_in(const Word& w, int line, int low, int high, const std::string& message) const;
    bool yes_no(const Word& w, int line) const;
    void header(const std::vector<Word>& words, int line);
    Step step(const std::vector<Word>& words, std::size_t from, int line);
    // A copy of `s` for a folded step, with cues of its own: each copy numbers its lines apart.
    Step copy_of(const Step& s);
    // Adds the codes of words[from, to) to the script's list.
    CodeRange codes(const std::vector<Word>& words, std::size_t from, std::size_t to, int line);
    Code code(std::string_view text, int line, int column) const;
    void number_narration();
    void check_shape();

    std::string_view text_;
    std::string file_;
    const SpawnTable& spawns_;  // the codes a step may send
    MissionScript script_;
    // Filled by header(), which uses it to refuse a key given twice; check_shape() then looks in
    // it for the three keys a script must have.
    std::set<std::string> header_seen_;
    // The last line that held any words, blank and comment lines passed over: the place given for
    // faults that have no line of their own, such as a script without phases.
    int last_line_ = 0;
    int steps_ = 0;  // steps placed so far, each repetition of a group counted
};

// What each character is to words_of, looked up rather than compared: the load reads every
// character of the campaign's scripts.
enum class CharIs : unsigned char { Letter, Space, Mark };  // Mark: '|', '[' or '#', which end a word
// Letter is the enum's zero, so the zeroed table makes a letter of every character the constructor
// does not list, ']' and bytes above 127 included.
struct CharTable {
    CharIs of[256]{};
    constexpr CharTable() {
        for (unsigned char c : {' ', '\t', '\r'}) of[c] = CharIs::Space;
        for (unsigned char c : {'|', '[', '#'}) of[c] = CharIs::Mark;
    }
    // Where char is signed, a byte above 127 is negative and would index before the table without
    // the cast.
    CharIs operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};
constexpr CharTable kCharIs;

// Splits a line at spaces and marks, so '|' needs no space around it: "G +|C # x" gives G at
// column 1, + at 3, | at 4 and C at 5, and the rest is a comment.
void Parser::words_of(std::string_view line, int number, std::vector<Word>& words) const {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (kCharIs[c] == CharIs::Space) {
            ++i;
            continue;
        }
        if (c == '#') break;
        const std::size_t start = i;
        // A cue is one word, spaces and marks included, up to the first ']'. Cues therefore cannot
        // nest: the first ']' closes the outer one, and codes(), splitting its body, finds the
        // inner '[' unclosed.
        if (c == '[') {
            const std::size_t close = line.find(']', i);
            if (close == std::string_view::npos) fail(number, static_cast<int>(i) + 1, "a cue opened with '[' is not closed with ']'");
            i = close + 1;
        } else if (c == '|') {
            ++i;
        } else {
            // The character at i is already known to be a letter, so at least one is taken. No
            // word is ever empty, which codes() relies on when it looks at text[0].
            do ++i;
            while (i < line.size() && kCharIs[line[i]] == CharIs::Letter);
        }
        words.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
}

// The whole word must be the number: "3x", "+3" and an empty word are refused. from_chars also
// reads "inf" and "nan", hence the test for a finite value. Whole is judged by value, not by
// spelling, so "2.0" and "1e3" pass as whole numbers.
double Parser::number_of(const Word& w, int line, bool whole) const {
    double v = 0;
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    if (ec != std::errc() || p != w.text.data() + w.text.size() || !std::isfinite(v) || (whole && v != std::trunc(v))) {
        fail(line, w.column, std::string("expected ") + (whole ? "a whole number" : "a number") + ", found '" + std::string(w.text) + "'");
    }
    return v;
}

int Parser::whole_in(const Word& w, int line, int low, int high, const std::string& message) const {
    const double v = number_of(w, line, true);
    // Compared while still a double: casting a value that an int cannot hold is undefined.
    if (v < low || v > high) fail(line, w.column, message);
    return static_cast<int>(v);
}

bool Parser::yes_no(const Word& w, int line) const {
    if (w.text == "yes") return true;
    if (w.text == "no") return false;
    fail(line, w.column, "expected yes or no, found '" + std::string(w.text) + "'");
}

// Takes each line before the first phase. The mission, bar and closing keys are required, which
// check_shape() sees to once the text is read; a key left out of the other three keeps the default
// in MissionScript.
void Parser::header(const std::vector<Word>& words, int line) {
    const std::string key(words[0].text);
    if (words.size() != 2) fail(line, words[0].column, "'" + key + "' takes one value");
    if (!header_seen_.insert(key).second) fail(line, words[0].column, "'" + key + "' is given twice");
    const Word& v = words[1];
    if (key == "mission") {
        script_.number = whole_in(v, line, 1, kMostMissions, "missions are numbered 1 to " + std::to_string(kMostMissions));
    } else if (key == "bar") {
        script_.bar_max = number_of(v, line, true);
        if (script_.bar_max < 1) fail(line, v.column, "the bar needs a maximum of at least 1");
    } else if (key == "closing") {
        if (v.text == "ground") script_.closing = Terrain::Ground;
        else if (v.text == "water") script_.closing = Terrain::Water;
        else fail(line, v.column, "expected ground or water, found '" + std::string(v.text) + "'");
    } else if (key == "ad-roll") {
        script_.ad_roll = yes_no(v, line);
    } else if (key == "crash-keeps-narration") {
        script_.crash_keeps_narration = yes_no(v, line);
    } else if (key == "music-before-return") {
        script_.music_before_return = yes_no(v, line);
    } else {
        fail(line, words[0].column, "unknown header '" + key + "'");
    }
}

// Reads one code; `column` is where `t` starts. The fixed words and the =, S( and M( forms are
// tried before the spawn table, so a spawn code spelled like one of them would never be reached.
Code Parser::code(std::string_view t, int line, int column) const {
    Code c;
    c.source_line = line;
    c.source_column = column;
    if (t == "+") {
        c.op = Code::Op::Add;
    } else if (t == "C") {
        c.op = Code::Op::Clear;
    } else if (t == "END") {
        c.op = Code::Op::End;
    } else if (t == "B" || t == "B1" || t == "B2") {
        c.op = Code::Op::Release;
        c.bombs = static_cast<unsigned char>(t == "B" ? 3 : t == "B1" ? 1 : 2);
    } else if (t.size() > 1 && t[0] == '=') {
        // A lone "=" does not count as a Set and falls through to the spawn codes.
        c.op = Code::Op::Set;
        c.value = number_of({t.substr(1), column + 1}, line, true);
    } else if (t.rfind("S(", 0) == 0 && t.back() == ')') {
        // A word that starts with "S(" and ends with ')' has three characters or more, so size() -
        // 3 cannot wrap. "S()" leaves an empty number, which number_of refuses. A speed may have a
        // fraction, unlike a bar value.
        c.op = Code::Op::Speed;
        c.value = number_of({t.substr(2, t.size() - 3), column + 2}, line, false);
    } else if (t.rfind("M(", 0) == 0 && t.back() == ')') {
        c.op = Code::Op::Narrate;
        std::string_view inner = t.substr(2, t.size() - 3);
        // M(kind@N) shows an earlier line again. In "M(tip@4)" the '@' is at 3 within the
        // brackets, so the 4 stands at column + 3 + 3, six past the M.
        if (const auto at = inner.find('@'); at != std::string_view::npos) {
            const double n = number_of({inner.substr(at + 1), column + 3 + static_cast<int>(at)}, line, true);
            // Zero has to be refused because a line of 0 is how number_narration() knows a code
            // that has no number yet.
            if (n < 1) fail(line, column, "narration lines are numbered from 1");
            // Held at the largest int rather than cast: no script shows that many lines, so the
            // "no earlier line" check refuses it with the code's place.
            c.line = static_cast<int>(std::min(n, static_cast<double>(std::numeric_limits<int>::max())));
            inner = inner.substr(0, at);
        }
        // The tag becomes the static name, not a view of `inner`, which would dangle once the
        // script's text is gone.
        c.tag = narration_kind_named(inner);
        if (c.tag.empty()) fail(line, column + 2, "no narration kind is called '" + std::string(inner) + "'");
    } else if (auto spawn = parse_spawn_code(spawns_, t)) {
        c.op = Code::Op::Spawn;
        c.spawn = *spawn;
    } else {
        fail(line, column, "unknown code '" + std::string(t) + "'");
    }
    return c;
}

// Appends to the one list and returns the stretch by index, since the list may move as it grows.
// An empty run of words, as after a closing '|', gives a stretch of length 0.
CodeRange Parser::codes(const std::vector<Word>& words, std::size_t from, std::size_t to, int line) {
    std::vector<Code>& out = script_.codes;
    const std::size_t first = out.size();
    for (std::size_t i = from; i < to; ++i) {
        const Word& w = words[i];
        if (w.text[0] != '[') {
            out.push_back(code(w.text, line, w.column));
            continue;
        }
        // A cue: [2,4,6: codes]
        const std::string_view body = w.text.substr(1, w.text.size() - 2);
        const auto colon = body.find(':');
        if (colon == std::string_view::npos) fail(line, w.column, "a cue reads [repetitions: codes]");
        std::vector<int> reps;
        std::size_t pos = 0;
        const std::string_view list = body.substr(0, colon);
        // The loop also runs with pos at the end of the list, so that an empty list or the empty
        // piece after a trailing comma reaches whole_in and is refused rather than passed over.
        while (pos <= list.size()) {
            std::size_t comma = list.find(',', pos);
            if (comma == std::string_view::npos) comma = list.size();
            std::string_view n = list.substr(pos, comma - pos);
            const int col = w.column + 1 + static_cast<int>(pos);
            while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
            while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
            reps.push_back(whole_in({n, col}, line, 0, kMostSteps, "repetitions are numbered 0 to " + std::to_string(kMostSteps)));
            pos = comma + 1;
        }
        // runs_in() searches this list by halves, so it must ascend: "[4,2,2: C]" is kept as 2, 4.
        std::sort(reps.begin(), reps.end());
        reps.erase(std::unique(reps.begin(), reps.end()), reps.end());
        std::vector<Word> inner;
        words_of(body.substr(colon + 1), line, inner);
        if (inner.empty()) fail(line, w.column, "a cue needs codes");
        // Every code in a cue gets a Cue of its own, with the same repetitions, because the lines
        // shown are recorded for each code apart. "[2,4: M(tip) C]" adds two.
        for (const Word& iw : inner) {
            // For "[2,4: M(tip)]" at column 10 the colon is at 3 in the body and the M at column 2
            // after it: 10 + 1 + 3 + 2 = 16, its column in the line.
            Code c = code(iw.text, line, w.column + 1 + static_cast<int>(colon) + iw.column);
            // check_shape() counts an END for every repetition its step plays, without asking
            // whether a cue lets it run.
            if (c.op == Code::Op::End) fail(line, w.column, "END cannot stand in a cue");
            // The index of the entry pushed on the next line, so it must be read before that push.
            c.cue = static_cast<int>(script_.cues.size());
            script_.cues.push_back({reps, {}});
            out.push_back(c);
        }
    }
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(out.size() - first)};
}

Step Parser::step(const std::vector<Word>& words, std::size_t from, int line) {
    Step s;
    s.source_line = line;
    // words.size() stands for no '|' found yet, which no real index can equal.
    std::size_t bar = words.size();
    for (std::size_t i = from; i < words.size(); ++i) {
        if (words[i].text == "|") {
            if (bar != words.size()) fail(line, words[i].column, "a step has one '|'");
            bar = i;
        }
    }
    // The one step that may go without '|' is END alone. It returns before the tile count, since
    // it has no terrain code of its own, and its cleared `waits` keeps it out of the count of
    // seconds.
    if (bar == words.size()) {
        if (words.size() - from == 1 && words[from].text == "END") {
            script_.codes.push_back(code("END", line, words[from].column));
            s.before = {static_cast<std::uint32_t>(script_.codes.size() - 1), 1};
            s.waits = false;
            return s;
        }
        fail(line, words[from].column, "a step reads: codes before the wait | codes after it");
    }
    s.before = codes(words, from, bar, line);
    s.after = codes(words, bar + 1, words.size(), line);
    int tiles = 0;
    for (const Code& c : script_.codes_of(s.before)) {
        // Only codes that run in every repetition count: a tile in a cue would be missing from the
        // others.
        if (c.op == Code::Op::Spawn && c.cue < 0) tiles += c.spawn.action->tile;
    }
    if (tiles != 1) fail(line, words[from].column, "a step places exactly one terrain tile (G, g or W) before its wait");
    return s;
}

Step Parser::copy_of(const Step& s) {
    Step copy = s;
    // Each range keeps its count and is pointed at the new stretch; `from` holds the old place,
    // which is still needed for reading. The cues copied here have no lines recorded yet, as
    // numbering comes after all copying.
    for (CodeRange* range : {&copy.before, &copy.after}) {
        const CodeRange from = *range;
        range->first = static_cast<std::uint32_t>(script_.codes.size());
        for (std::uint32_t i = from.first; i < from.first + from.count; ++i) {
            // Copied out before the list grows: push_back would be handed a reference into it.
            Code c = script_.codes[i];
            if (c.cue >= 0) {
                Cue cue = script_.cues[static_cast<std::size_t>(c.cue)];
                c.cue = static_cast<int>(script_.cues.size());
                script_.cues.push_back(std::move(cue));
            }
            script_.codes.push_back(c);
        }
    }
    return copy;
}

// Checks what can be judged only when the whole text has been read. A missing header has no place
// of its own, so it is reported at the top of the script.
void Parser::check_shape() {
    if (!header_seen_.count("mission")) fail(1, 1, "the script does not say which mission it is ('mission N')");
    if (!header_seen_.count("bar")) fail(1, 1, "the script does not give the bar's maximum ('bar N')");
    if (!header_seen_.count("closing")) fail(1, 1, "the script does not say its closing tiles ('closing ground|water')");
    if (script_.phases.size() < 1) fail(last_line_, 1, "the script has no phases");
    // The first phase has to be written "phase 0 bar 0": leaving the bar out is refused as well as
    // another value.
    if (!script_.phases[0].bar || *script_.phases[0].bar != 0) fail(1, 1, "phase 0 sets the bar to 0");
    // END stands last, in the last step of the last phase, and nowhere else.
    int ends = 0;
    const Step* last = nullptr;
    auto ends_in = [&](const Step& s) {
        int n = 0;
        for (const Code& c : script_.codes_of(s.before)) n += c.op == Code::Op::End;
        for (const Code& c : script_.codes_of(s.after)) n += c.op == Code::Op::End;
        return n;
    };
    for (const Phase& p : script_.phases) {
        for (const PhaseItem& item : p.items) {
            if (const auto* s = std::get_if<Step>(&item)) {
                ends += ends_in(*s);
                last = s;
                continue;
            }
            // As the steps play: an END in a group repeated twice would stand twice.
            const RepeatGroup& group = std::get<RepeatGroup>(item);
            // In a group 0..1 one written END counts as two and is refused; in a group 3..3 it
            // counts once and may stand.
            for (const Step& s : group.steps) ends += ends_in(s) * (group.last - group.first + 1);
            // There is a last step to take: parse() refuses a group closed without steps and one
            // left open.
            last = &group.steps.back();
        }
        if (p.items.empty()) fail(last_line_, 1, "every phase needs steps");
    }
    // The code that runs last is in `after`, unless that is empty, as it is for END alone; then it
    // is in `before`.
    const std::span<const Code> end_list = last ? script_.codes_of(last->after.count == 0 ? last->before : last->after) : std::span<const Code>{};
    if (ends != 1 || end_list.empty() || end_list.back().op != Code::Op::End) {
        fail(last ? last->source_line : last_line_, 1, "END stands once, last in the script's last step");
    }
}

void Parser::number_narration() {
    int next = 1;
    auto assign = [&](Code& c, int rep) {
        if (c.op != Code::Op::Narrate) return;
        if (c.cue >= 0) {
            if (!script_.runs_in(c, rep)) return;
            // The walk goes through the repetitions in order: the list stays sorted.
            script_.cues[static_cast<std::size_t>(c.cue)].line_in.emplace_back(rep, next);
            // The cue's list took `next` just above; it moves on only here, so both hold the same
            // number.
            script_.narration.emplace_hint(script_.narration.end(), next++, c.tag);
            return;
        }
        // A number is here either because the script wrote it with '@' or because an earlier
        // repetition assigned it. The second kind finds its own entry; the first passes only if
        // that line is already numbered and of the same kind, so a later line cannot be named.
        if (c.line > 0) {
            auto it = script_.narration.find(c.line);
            if (it == script_.narration.end() || it->second != c.tag) {
                fail(c.source_line, c.source_column, "M(" + std::string(c.tag) + "@" + std::to_string(c.line) + ") names no earlier line of that kind");
            }
            return;
        }
        c.line = next;
        // Lines are numbered upward: each goes in at the end.
        script_.narration.emplace_hint(script_.narration.end(), next++, c.tag);
    };
    // Before, then after: the order in which the step runs its codes, and so the order of the
    // numbers.
    auto walk = [&](Step& s, int rep) {
        for (Code& c : script_.codes_of(s.before)) assign(c, rep);
        for (Code& c : script_.codes_of(s.after)) assign(c, rep);
    };
    auto has_cue = [&](const Step& s) {
        for (const CodeRange range : {s.before, s.after}) {
            for (const Code& c : script_.codes_of(range)) {
                if (c.cue >= 0) return true;
            }
        }
        return false;
    };
    for (Phase& p : script_.phases) {
        for (PhaseItem& item : p.items) {
            auto* group_of = std::get_if<RepeatGroup>(&item);
            // A plain line in a repeated step is numbered once and shown every time: a group
            // without cues numbers all its lines in its first repetition, and the others only
            // find them numbered.
            if (group_of && std::none_of(group_of->steps.begin(), group_of->steps.end(), has_cue)) {
                // Any one repetition would do, as no code here depends on which it is.
                for (Step& s : group_of->steps) walk(s, group_of->first);
            } else {
                for_each_step_of(item, walk);
            }
            if (!group_of) continue;
            const RepeatGroup& group = *group_of;
            // A repetition outside the group would never come, so its code would silently not run:
            // in a group 1..6, a cue for 0 and 3 is refused for the 0.
            for (const Step& s : group.steps) {
                for (const CodeRange range : {s.before, s.after}) {
                    for (const Code& c : script_.codes_of(range)) {
                        if (c.cue < 0) continue;
                        for (int rep : script_.cues[static_cast<std::size_t>(c.cue)].only_in) {
                            if (rep < group.first || rep > group.last) {
                                fail(c.source_line, c.source_column, "a cue names repetition " + std::to_string(rep) + " of a group that runs " +
                                                           std::to_string(group.first) + ".." + std::to_string(group.last));
                            }
                        }
                    }
                }
            }
        }
    }
}

// Goes line by line, the first word deciding what a line is. Until the first "phase" every line is
// a header; after it, whatever is not phase, repeat or end is a step. The checks of the whole
// script follow the last line.
MissionScript Parser::parse() {
    script_.file = file_;
    // Room for the codes at once: scripts spend six bytes or more of text on each.
    script_.codes.reserve(text_.size() / 6);
    // Points into the last phase's items. It stays good because nothing is added to items or
    // phases while a group is open: a new phase or repeat is refused, and steps go into the group
    // itself.
    RepeatGroup* open_group = nullptr;
    int open_group_line = 0;
    int line_number = 0;
    std::size_t pos = 0;
    const std::string too_long = "a mission runs at most " + std::to_string(kMostSteps) + " steps";
    std::vector<Word> words;
    // With <=, a last line without a newline is read too; pos then ends one past the size and
    // stops the loop.
    while (pos <= text_.size()) {
        std::size_t end = text_.find('\n', pos);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view line = text_.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        words_of(line, line_number, words);
        if (words.empty()) continue;
        last_line_ = line_number;
        const std::string_view first = words[0].text;

        if (first == "phase") {
            if (open_group) fail(line_number, words[0].column, "the repeat group opened on line " + std::to_string(open_group_line) + " is not closed with 'end'");
            if (words.size() != 2 && !(words.size() == 4 && words[2].text == "bar")) fail(line_number, words[0].column, "a phase reads 'phase N' or 'phase N bar V'");
            const double n = number_of(words[1], line_number, true);
            // Phases are numbered from 0 without gaps, so the number must equal the count so far.
            // Comparing as doubles avoids casting a number too large for an int.
            if (n != static_cast<double>(script_.phases.size())) fail(line_number, words[1].column, "expected phase " + std::to_string(script_.phases.size()));
            Phase p;
            if (words.size() == 4) p.bar = number_of(words[3], line_number, true);
            script_.phases.push_back(std::move(p));
        } else if (script_.phases.empty()) {
            header(words, line_number);
        } else if (first == "repeat") {
            if (open_group) fail(line_number, words[0].column, "repeat groups do not nest");
            // The range has to be one word. In "2..5" the dots are at 1, so the 5 is reported
            // three columns after the 2; spaces around the dots make more words and are refused.
            const auto dots = words.size() == 2 ? words[1].text.find("..") : std::string_view::npos;
            if (dots == std::string_view::npos) fail(line_number, words[0].column, "a repeat group reads 'repeat A..B'");
            RepeatGroup g;
            const std::string range = "repetitions are numbered 0 to " + std::to_string(kMostSteps);
            g.first = whole_in({words[1].text.substr(0, dots), words[1].column}, line_number, 0, kMostSteps, range);
            g.last = whole_in({words[1].text.substr(dots + 2), words[1].column + static_cast<int>(dots) + 2}, line_number, 0, kMostSteps, range);
            if (g.last < g.first) fail(line_number, words[1].column, "a repeat group runs upward");
            script_.phases.back().items.push_back(std::move(g));
            // Taken after the move, from the group now stored in the phase; `g` is left empty.
            open_group = &std::get<RepeatGroup>(script_.phases.back().items.back());
            open_group_line = line_number;
        } else if (first == "end") {
            if (!open_group) fail(line_number, words[0].column, "'end' closes no repeat group");
            if (open_group->steps.empty()) fail(line_number, words[0].column, "a repeat group needs steps");
            open_group = nullptr;
        } else {
            int copies = 1;
            std::size_t from = 0;
            // A count such as "4x" must begin with a digit, so a code that merely ends in x is not
            // taken for one.
            if (first.size() > 1 && first.back() == 'x' && std::isdigit(static_cast<unsigned char>(first[0]))) {
                const Word count{first.substr(0, first.size() - 1), words[0].column};
                // Too small a count gets its own message here; whole_in then refuses one that is
                // too large.
                if (number_of(count, line_number, true) < 2) fail(line_number, words[0].column, "a folded step stands for 2 or more steps");
                copies = whole_in(count, line_number, 2, kMostSteps, too_long);
                from = 1;
                if (words.size() < 2) fail(line_number, words[0].column, "a folded step needs its codes");
            }
            Step s = step(words, from, line_number);
            // Counted before the copies are made, so that a huge count is refused, not built.
            const int repetitions = open_group ? open_group->last - open_group->first + 1 : 1;
            // With 3590 steps placed, a "4x" step in a group 0..2 needs 4 * 3 = 12 where 10 are
            // left, and is refused.
            if (static_cast<long long>(copies) * repetitions > kMostSteps - steps_) fail(line_number, words[0].column, too_long);
            steps_ += copies * repetitions;
            // The step's own codes were listed first though it plays last, so the list of codes is
            // not in playing order after a fold. Walk the steps, not the list, wherever order
            // matters.
            for (int i = 0; i < copies; ++i) {
                // The last copy is the step itself.
                const Step copy = i + 1 < copies ? copy_of(s) : s;
                if (open_group) open_group->steps.push_back(copy);
                else script_.phases.back().items.emplace_back(std::in_place_type<Step>, copy);
            }
        }
    }
    // Reported where the group was opened, since the end of the text says nothing about which one
    // it is.
    if (open_group) fail(open_group_line, 1, "the repeat group is not closed with 'end'");
    check_shape();
    // Has to come after every fold: codes copied with their numbers already set would all show the
    // same line.
    number_narration();
    // script_ is a member, so without the move it would be copied.
    return std::move(script_);
}

}  // namespace

// Returns the table's own view rather than `tag`, so the result outlives the text that `tag` came
// from. An unknown kind gives an empty view.
std::string_view narration_kind_named(std::string_view tag) {
    static constexpr std::string_view kKinds[] = {"tutorial", "briefing", "tip", "sighting", "warning",
                                                  "release",  "hit",      "egress", "success"};
    for (std::string_view kind : kKinds) {
        if (kind == tag) return kind;
    }
    return {};
}

bool is_narration_kind(std::string_view tag) { return !narration_kind_named(tag).empty(); }

// Each call makes a fresh Parser. The first fault ends it with a ContentError, so a script is
// returned whole or not at all.
MissionScript parse_mission_script(std::string_view text, const std::string& file, const SpawnTable& spawns) {
    return Parser(text, file, spawns).parse();
}

// Counts steps as played, leaving out an END that stands alone: two plain steps and a three-step
// group 1..4 give 2 + 3 * 4 = 14.
std::vector<int> MissionScript::steps_per_phase() const {
    std::vector<int> out;
    for (const Phase& p : phases) {
        int n = 0;
        for_each_step(p, [&](const Step& s, int) { n += s.waits; });
        out.push_back(n);
    }
    return out;
}

int MissionScript::unbroken_seconds() const {
    // The pass sequence's three seconds, added to the one-second waits: phases of 14 and 10 steps
    // give 27.
    int total = 3;  // END
    for (int n : steps_per_phase()) total += n;
    return total;
}

}  // namespace sortie
