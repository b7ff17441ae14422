// Trace: every effect the game has on the world, as JSON Lines. Costs one branch when off.
// Each event is written straight into one reused line, field by field, with no JSON object
// built on the way: a whole mission's trace costs little more than the text itself.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/seconds_text.h"

namespace sortie {

class TraceLine;

// One field's value: any JSON value, held only for the duration of the emit() call.
class TraceValue {
public:
    enum class Kind { Null, Bool, Int, Unsigned, Real, Text, Json };

    TraceValue(std::nullptr_t) {}
    TraceValue(bool b) : kind_(Kind::Bool), b_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TraceValue(T n) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = n;
        } else {
            kind_ = Kind::Unsigned;
            u_ = n;
        }
    }
    template <std::floating_point T>
    TraceValue(T x) : kind_(Kind::Real), x_(static_cast<double>(x)) {}
    TraceValue(const char* s) : kind_(Kind::Text), s_(s) {}
    TraceValue(std::string_view s) : kind_(Kind::Text), s_(s) {}
    TraceValue(const std::string& s) : kind_(Kind::Text), s_(s) {}
    // Anything else (an array, an object): written as the JSON library writes it.
    TraceValue(const nlohmann::ordered_json& j) : kind_(Kind::Json), j_(&j) {}

private:
    friend class Trace;

    // Appends the value's JSON text to `out`, exactly as nlohmann::ordered_json::dump() writes it.
    void write_to(TraceLine& out) const;
    // The same at `at`, where there is room for any number or short text, returning the end; or
    // nullptr for a value that takes the careful way (an array or object, a long text). Text is
    // copied as it stands, and `plain` loses a bit if some character needed more.
    char* write_quickly(char* at, std::uint64_t& plain) const;

    Kind kind_ = Kind::Null;
    union {
        bool b_;
        std::int64_t i_;
        std::uint64_t u_ = 0;
        double x_;
        const nlohmann::ordered_json* j_;
    };
    std::string_view s_;
};

// An event's kind or a field's name. A name written in the code as a literal is checked for
// characters that need escapes when the code compiles; any other when the line is written.
class TraceKey {
public:
    template <std::size_t N>
    consteval TraceKey(const char (&literal)[N]) : text_(literal), known_plain_(plain(text_)) {}
    TraceKey(std::string_view text) : text_(text) {}
    TraceKey(const std::string& text) : text_(text) {}

    std::string_view text() const { return text_; }
    // True when every character stands for itself in a JSON string (known from the literal).
    bool known_plain() const { return known_plain_; }

private:
    static constexpr bool plain(std::string_view s) {
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
        }
        return true;
    }

    std::string_view text_;
    bool known_plain_ = false;
};

// A named field of an event. Keys within one event are distinct, and never "t" or "ev".
struct TraceField {
    TraceKey key;
    TraceValue value;
};

using TraceFields = std::initializer_list<TraceField>;

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit Trace(const Tick& clock) : clock_(clock) {}

    // Starts writing events to `sink` (one line each, without the line end); an empty sink stops.
    void set_sink(Sink sink);
    // Starts writing each event's line, and its line end, into a block of `size` bytes (at least
    // 4 KB) that the trace holds, which saves a writer of files a copy a line: `write` is handed
    // the block's text whenever the next line might not fit, so a file gets one large write per
    // block. An empty `write` stops. What is left is handed on by flush(), or at the end.
    void set_block(std::size_t size, std::function<void(std::string_view)> write);
    // Hands on what the block holds.
    void flush();
    ~Trace() { flush(); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool on() const { return on_; }

    // Writes {"t":..., "ev": ev, ...fields}. Callers build `fields` only when on() is true.
    void emit(TraceKey ev, TraceFields fields = {});
    // The same for the commonest kind of event, of two text fields: {"t":...,"ev":ev,
    // first:first_text, second:second_text}, with no list of fields to build or walk.
    void emit_texts(const TraceKey& ev, const TraceKey& first, std::string_view first_text, const TraceKey& second,
                    std::string_view second_text);

private:
    // The pieces of the quick way (see emit()): the time of this tick, the room for a line at the
    // end of the block, the line's {"t":..., and the line kept, closed by its '}'.
    void take_time();
    char* quick_room();
    char* write_time(char* at) const;
    void keep_line(char* start, char* end);
    void hand_to_sink(const char* start, const char* end);
    // Any line, piece by piece: the way of lines emit() cannot write in one pass.
    void write_carefully(const TraceKey& ev, TraceFields fields);
    void make_block(std::size_t size);

    // The text of the last two-text line from after its time to its second text's opening quote,
    // ,"ev":"label","label":"altitude","text":" with what it was made from: the same line after
    // line for a label that changes every tick, then copied in one piece instead of written piece
    // by piece and checked for escapes again.
    class TextsMiddle {
    public:
        static constexpr std::size_t kRoom = 64;
        static constexpr std::size_t kFirstTextRoom = 16;

        // Whether the text is that of these names (plain literals) and first text.
        bool holds(const TraceKey& ev, const TraceKey& first, std::string_view first_text, const TraceKey& second) const;
        // Writes the text at `at`, where there is room for kRoom chars, and returns its end.
        char* write(char* at) const;
        // Keeps the text from `text` to `end`, made from these, if it is short enough.
        void keep(const TraceKey& ev, const TraceKey& first, std::string_view first_text, const TraceKey& second,
                  const char* text, const char* end);

    private:
        std::string_view ev_, first_, second_;  // none yet: never a literal's place
        char first_text_[kFirstTextRoom];
        std::size_t first_text_size_ = 0;
        char text_[kRoom];
        std::size_t size_ = 0;
    };

    const Tick& clock_;
    bool on_ = false;  // a sink or a writer of blocks is set
    Sink sink_;
    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> block_;  // the block's room; its first block_used_ bytes are lines
    std::size_t block_size_ = 0;
    std::size_t block_used_ = 0;     // always 0 for a sink: the block holds one line at a time
    std::string line_;  // a sink's line: no allocation once it has grown
    SecondsText seconds_;
    Tick time_tick_ = -1;   // the tick whose game time time_text_ holds (none yet)
    char time_text_[kSecondsTextMax];
    int time_size_ = 0;
    TextsMiddle middle_;
};

}  // namespace sortie
