// Trace: formats one event a line with the game time first, writing the text directly.
#include "engine/trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sortie {

namespace {

template <class Word>
Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <class Word>
void store(char* p, Word w) {
    std::memcpy(p, &w, sizeof w);
}

// Copies n bytes with a few overlapping word moves instead of a call: the trace's pieces are
// mostly a handful of bytes.
inline void copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        store(to, load<std::uint64_t>(from));
        store(to + n - 8, load<std::uint64_t>(from + n - 8));
    } else if (n >= 4 && n < 8) {
        store(to, load<std::uint32_t>(from));
        store(to + n - 4, load<std::uint32_t>(from + n - 4));
    } else if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
        std::memcpy(to, from, n);
    }
}

// A block is at least this big, and a line has this much room in it for the quick way: any line
// of at most kQuickFields fields whose names have at most kQuickName chars and texts kQuickText.
constexpr std::size_t kMinBlock = 4096;
constexpr std::size_t kNumberRoom = 32;  // room any number's text fits in
constexpr std::size_t kQuickName = 32;
constexpr std::size_t kQuickText = 96;
constexpr std::size_t kQuickFields = 8;
constexpr std::size_t kQuickRoom =
    5 + kSecondsTextMax + 7 + kQuickName + 1 + kQuickFields * (2 + kQuickName + 2 + std::max(kQuickText + 2, kNumberRoom)) + 2;
static_assert(kQuickRoom <= kMinBlock);

}  // namespace

// The line being written, piece by piece into a room of at least kRoom chars: a small buffer
// that goes into the sink's line in one copy when full and at the end, or the rest of the file
// writer's block, which is handed on when full. Most pieces cost a bounds check and a copy.
class TraceLine {
public:
    static constexpr std::size_t kRoom = 256;

    // Appends straight to `room` (of `size` chars, the first `used` of them taken) when there is
    // a `write` to take its text whenever it is full; else to `line`, by way of a buffer.
    TraceLine(std::string& line, char* room, std::size_t used, std::size_t size,
              const std::function<void(std::string_view)>& write) {
        if (write) {
            begin_ = room;
            end_ = room + used;
            limit_ = room + size;
            write_ = &write;
        } else {
            begin_ = end_ = buffer_;
            limit_ = buffer_ + kRoom;
            line_ = &line;
        }
    }
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    void put(char c) {
        make_room(1);
        *end_++ = c;
    }
    void put(std::string_view s) {
        if (s.size() > kRoom) {
            spill();
            if (line_) {
                line_->append(s.data(), s.size());
            } else {
                (*write_)(s);
            }
            return;
        }
        make_room(s.size());
        copy_short(end_, s.data(), s.size());
        end_ += s.size();
    }
    // Room for `n` <= kRoom chars at the returned place; give back where the writing ended.
    char* start(std::size_t n) {
        make_room(n);
        return end_;
    }
    void done(char* end) { end_ = end; }
    // Where the writing ended, once the line is whole; a sink's line is then complete.
    char* finish() {
        if (line_) spill();
        return end_;
    }

private:
    void make_room(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - end_) < n) spill();
    }
    void spill() {
        const std::string_view text(begin_, static_cast<std::size_t>(end_ - begin_));
        if (line_) {
            line_->append(text);
        } else if (!text.empty()) {
            (*write_)(text);
        }
        end_ = begin_;
    }

    char buffer_[kRoom];
    char* begin_;
    char* end_;
    char* limit_;
    std::string* line_ = nullptr;
    const std::function<void(std::string_view)>* write_ = nullptr;
};

namespace {

// Writes a real at `at` (kNumberRoom chars) as dump() writes it, returning the end.
char* write_real(char* at, double x) {
    if (!std::isfinite(x)) {
        copy_short(at, "null", 4);
        return at + 4;
    }
    // Whole numbers, the commonest places and speeds, are their integer and ".0", as the library
    // writes them below 1e15 (above, it turns to an exponent).
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        if (std::signbit(x)) *at++ = '-';
        at = std::to_chars(at, at + 24, static_cast<std::int64_t>(std::fabs(x))).ptr;
        *at++ = '.';
        *at++ = '0';
        return at;
    }
    // The library's own formatter (shortest digits), so that numbers read exactly as dump()
    // writes them.
    return nlohmann::detail::to_chars(at, at + kNumberRoom, x);
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of each byte of `w` set where that byte stands for itself in a JSON string
// (printable ASCII or DEL, other than '"' and '\\'), clear where it needs an escape or a UTF-8
// check. Each sum stays within its byte, so no carry crosses into the next.
inline std::uint64_t plain_bits(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t low = w & ~kHighBits;
    const std::uint64_t not_control = low + (0x80 - 0x20) * kOnes;       // high bit: low >= 0x20
    const std::uint64_t not_quote = (low ^ ('"' * kOnes)) + 0x7f * kOnes;  // high bit: low != '"'
    const std::uint64_t not_backslash = (low ^ ('\\' * kOnes)) + 0x7f * kOnes;
    return not_control & not_quote & not_backslash & ~w & kHighBits;
}

// Copies `s` to `to` (room for s.size() chars) eight bytes at a time, returning plain_bits() of
// all it copied together: kHighBits when every byte stands for itself in a JSON string.
inline std::uint64_t copy_text(char* to, std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n >= 8) {
        // The first and last eight, overlapping, and whatever lies between them.
        const auto head = load<std::uint64_t>(p), tail = load<std::uint64_t>(p + n - 8);
        store(to, head);
        store(to + n - 8, tail);
        std::uint64_t plain = plain_bits(tail);
        if (n > 8) plain &= plain_bits(head);
        for (std::size_t i = 8; i + 8 < n; i += 8) {
            const auto w = load<std::uint64_t>(p + i);
            store(to + i, w);
            plain &= plain_bits(w);
        }
        return plain;
    }
    if (n >= 4) {
        const auto head = load<std::uint32_t>(p), tail = load<std::uint32_t>(p + n - 4);
        store(to, head);
        store(to + n - 4, tail);
        return plain_bits(head | std::uint64_t{tail} << 32);
    }
    std::uint64_t w = 0x2020202020202020ull;  // spaces: plain
    for (std::size_t i = 0; i < n; ++i) {
        to[i] = p[i];
        w = (w << 8) | static_cast<unsigned char>(p[i]);
    }
    return plain_bits(w);
}

// Rare (escapes, non-ASCII letters, long texts): the library writes the string, so every escape
// is its own. Bytes that are not UTF-8 become U+FFFD, so a stray byte from a scenario cannot stop
// a run.
void write_escaped_string(TraceLine& out, std::string_view s) {
    out.put(nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Appends `s` as a JSON string, quotes included, as dump() writes it.
inline void write_json_string(TraceLine& out, std::string_view s) {
    if (s.size() + 2 <= TraceLine::kRoom) {
        char* at = out.start(s.size() + 2);
        if (copy_text(at + 1, s) == kHighBits) {
            at[0] = '"';
            at[s.size() + 1] = '"';
            out.done(at + s.size() + 2);
            return;
        }
    }
    write_escaped_string(out, s);
}

// Appends a name as a JSON string: one known to be plain is copied as it stands.
inline void write_key(TraceLine& out, const TraceKey& key) {
    const std::string_view s = key.text();
    if (!key.known_plain() || s.size() + 2 > TraceLine::kRoom) {
        write_json_string(out, s);
        return;
    }
    char* at = out.start(s.size() + 2);
    *at++ = '"';
    copy_short(at, s.data(), s.size());
    at += s.size();
    *at++ = '"';
    out.done(at);
}

// Appends a field's name between its comma and colon: for a known plain name, all in one piece.
inline void write_field_key(TraceLine& out, const TraceKey& key) {
    const std::string_view s = key.text();
    if (!key.known_plain() || s.size() + 4 > TraceLine::kRoom) {
        out.put(',');
        write_json_string(out, s);
        out.put(':');
        return;
    }
    char* at = out.start(s.size() + 4);
    *at++ = ',';
    *at++ = '"';
    copy_short(at, s.data(), s.size());
    at += s.size();
    *at++ = '"';
    *at++ = ':';
    out.done(at);
}

}  // namespace

// Inline: the trace writes every value from emit() below, in this file.
inline void TraceValue::write_to(TraceLine& out) const {
    switch (kind_) {
    case Kind::Null: out.put("null"); break;
    case Kind::Bool: out.put(b_ ? "true" : "false"); break;
    case Kind::Int:
    case Kind::Unsigned:
    case Kind::Real: {
        char* at = out.start(kNumberRoom);
        std::uint64_t plain = kHighBits;
        out.done(write_quickly(at, plain));
        break;
    }
    case Kind::Text: write_json_string(out, s_); break;
    case Kind::Json: out.put(j_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)); break;
    }
}

inline char* TraceValue::write_quickly(char* at, std::uint64_t& plain) const {
    switch (kind_) {
    case Kind::Null: copy_short(at, "null", 4); return at + 4;
    case Kind::Bool:
        if (b_) {
            copy_short(at, "true", 4);
            return at + 4;
        }
        copy_short(at, "false", 5);
        return at + 5;
    case Kind::Int: return std::to_chars(at, at + kNumberRoom, i_).ptr;
    case Kind::Unsigned: return std::to_chars(at, at + kNumberRoom, u_).ptr;
    case Kind::Real: return write_real(at, x_);
    case Kind::Text:
        if (s_.size() > kQuickText) return nullptr;
        *at++ = '"';
        plain &= copy_text(at, s_);
        at += s_.size();
        *at++ = '"';
        return at;
    case Kind::Json: break;
    }
    return nullptr;
}

void Trace::make_block(std::size_t size) {
    size = std::max(size, kMinBlock);
    if (size != block_size_) {
        // Left unfilled: only what lines are written into is ever read. (The browser build's
        // library has no make_unique_for_overwrite.)
        block_.reset(new char[size]);
        block_size_ = size;
    }
    block_used_ = 0;
}

void Trace::set_sink(Sink sink) {
    flush();
    write_ = nullptr;
    sink_ = std::move(sink);
    on_ = static_cast<bool>(sink_);
    if (on_ && !block_) make_block(kMinBlock);
}

void Trace::set_block(std::size_t size, std::function<void(std::string_view)> write) {
    flush();
    sink_ = nullptr;
    write_ = std::move(write);
    on_ = static_cast<bool>(write_);
    make_block(size);
}

void Trace::flush() {
    if (block_used_ == 0) return;
    const std::size_t used = block_used_;
    block_used_ = 0;
    write_(std::string_view(block_.get(), used));
}

// The quick way, for all but the rarest lines: straight into the room left in the block, in one
// pass with no bounds checks, while every name is a plain literal and every value a number or a
// short text. Any other line (or a text that needs escapes) is dropped half-written, never kept,
// and written again the careful way.

namespace {

bool quick_name(const TraceKey& key) { return key.known_plain() && key.text().size() <= kQuickName; }

// Writes ,"key": at `at`, returning the end.
inline char* write_field_key(char* at, std::string_view key) {
    at[0] = ',';
    at[1] = '"';
    copy_short(at + 2, key.data(), key.size());
    at += 2 + key.size();
    at[0] = '"';
    at[1] = ':';
    return at + 2;
}

// Writes ,"key":"text" at `at`, returning the end; `plain` loses a bit if the text needs escapes.
inline char* write_text_field(char* at, std::string_view key, std::string_view text, std::uint64_t& plain) {
    at = write_field_key(at, key);
    *at++ = '"';
    plain &= copy_text(at, text);
    at += text.size();
    *at++ = '"';
    return at;
}

// Whether a quick name is the literal `name` was made from: a literal never changes, so its place
// and length stand for its text.
bool same_literal(std::string_view name, const TraceKey& key) {
    return name.data() == key.text().data() && name.size() == key.text().size();
}

// Whether the n <= 16 chars at `a` and `b` are the same, compared a word or two at a time.
bool same_short_text(const char* a, const char* b, std::size_t n) {
    if (n >= 8) return load<std::uint64_t>(a) == load<std::uint64_t>(b) && load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    if (n >= 4) return load<std::uint32_t>(a) == load<std::uint32_t>(b) && load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    return std::memcmp(a, b, n) == 0;
}

}  // namespace

inline void Trace::take_time() {
    // Most ticks with one event have several: the time is formatted once a tick.
    if (clock_ != time_tick_ || time_size_ == 0) {
        time_tick_ = clock_;
        time_size_ = static_cast<int>(seconds_.write(time_text_, clock_) - time_text_);
    }
}

inline char* Trace::quick_room() {
    if (block_size_ - block_used_ < kQuickRoom) flush();
    return block_.get() + block_used_;
}

inline char* Trace::write_time(char* at) const {
    copy_short(at, "{\"t\":", 5);
    std::memcpy(at + 5, time_text_, sizeof time_text_);  // all of it: one move of known size
    return at + 5 + time_size_;
}

inline char* write_kind(char* at, std::string_view kind) {
    copy_short(at, ",\"ev\":\"", 7);
    copy_short(at + 7, kind.data(), kind.size());
    at += 7 + kind.size();
    *at++ = '"';
    return at;
}

inline void Trace::keep_line(char* start, char* end) {
    *end++ = '}';
    if (!write_) return hand_to_sink(start, end);
    *end++ = '\n';
    block_used_ = static_cast<std::size_t>(end - block_.get());
}

void Trace::hand_to_sink(const char* start, const char* end) {
    line_.assign(start, end);
    sink_(line_);
}

void Trace::emit(TraceKey ev, TraceFields fields) {
    if (!on_) return;
    take_time();
    if (!quick_name(ev) || fields.size() > kQuickFields) return write_carefully(ev, fields);
    char* const start = quick_room();
    char* at = write_kind(write_time(start), ev.text());
    std::uint64_t plain = kHighBits;
    for (const TraceField& f : fields) {
        if (!quick_name(f.key)) return write_carefully(ev, fields);
        at = f.value.write_quickly(write_field_key(at, f.key.text()), plain);
        if (at == nullptr) return write_carefully(ev, fields);
    }
    if (plain != kHighBits) return write_carefully(ev, fields);
    keep_line(start, at);
}

void Trace::emit_texts(const TraceKey& ev, const TraceKey& first, std::string_view first_text, const TraceKey& second,
                       std::string_view second_text) {
    static_assert(5 + kSecondsTextMax + TextsMiddle::kRoom + kQuickText + 3 <= kQuickRoom);
    if (!on_) return;
    take_time();
    if (second_text.size() <= kQuickText) {
        // The middle kept holds only plain literal names and a plain first text.
        const bool kept = middle_.holds(ev, first, first_text, second);
        if (kept || (quick_name(ev) && quick_name(first) && quick_name(second) && first_text.size() <= kQuickText)) {
            char* const start = quick_room();
            char* at = write_time(start);
            std::uint64_t plain = kHighBits;
            if (kept) {
                at = middle_.write(at);
            } else {
                char* const middle = at;
                at = write_field_key(write_text_field(write_kind(at, ev.text()), first.text(), first_text, plain), second.text());
                if (plain == kHighBits) middle_.keep(ev, first, first_text, second, middle, at);
            }
            *at++ = '"';
            plain &= copy_text(at, second_text);
            at += second_text.size();
            *at++ = '"';
            if (plain == kHighBits) return keep_line(start, at);
        }
    }
    write_carefully(ev, {{first, first_text}, {second, second_text}});
}

inline bool Trace::TextsMiddle::holds(const TraceKey& ev, const TraceKey& first, std::string_view first_text,
                                      const TraceKey& second) const {
    return same_literal(ev_, ev) && same_literal(first_, first) && same_literal(second_, second) &&
           first_text.size() == first_text_size_ && same_short_text(first_text.data(), first_text_, first_text.size());
}

inline char* Trace::TextsMiddle::write(char* at) const {
    // All of it, in moves of known size.
    for (std::size_t i = 0; i < kRoom; i += 16) std::memcpy(at + i, text_ + i, 16);
    return at + size_;
}

void Trace::TextsMiddle::keep(const TraceKey& ev, const TraceKey& first, std::string_view first_text, const TraceKey& second,
                              const char* text, const char* end) {
    const auto size = static_cast<std::size_t>(end - text);
    if (size > kRoom || first_text.size() > kFirstTextRoom) return;
    ev_ = ev.text();
    first_ = first.text();
    second_ = second.text();
    first_text_size_ = first_text.size();
    std::memcpy(first_text_, first_text.data(), first_text.size());
    size_ = size;
    std::memcpy(text_, text, size);
}

void Trace::write_carefully(const TraceKey& ev, TraceFields fields) {
    if (!write_) line_.clear();
    char* const room = block_.get();
    TraceLine line(line_, room, block_used_, block_size_, write_);
    const auto time_size = static_cast<std::size_t>(time_size_);
    line.put("{\"t\":");
    line.put(std::string_view(time_text_, time_size));
    line.put(",\"ev\":");
    write_key(line, ev);
    for (const TraceField& f : fields) {
        write_field_key(line, f.key);
        f.value.write_to(line);
    }
    line.put('}');
    if (write_) {
        line.put('\n');
        block_used_ = static_cast<std::size_t>(line.finish() - room);
        return;
    }
    line.finish();
    sink_(line_);
}

}  // namespace sortie
