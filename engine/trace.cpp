// Trace: formats one event a line with the game time first, writing the text directly.
#include "engine/trace.h"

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

}  // namespace

// The line being written: pieces go into a small fixed buffer, which goes into the line in one
// copy when full and at the end, so most pieces cost a bounds check and a copy.
class TraceLine {
public:
    static constexpr std::size_t kRoom = 256;

    // Appends to `line`.
    explicit TraceLine(std::string& line) : line_(line) {}

    void put(char c) {
        make_room(1);
        *end_++ = c;
    }
    void put(std::string_view s) {
        if (s.size() > kRoom) {
            spill();
            line_.append(s.data(), s.size());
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
    void finish() { spill(); }

private:
    void make_room(std::size_t n) {
        if (static_cast<std::size_t>(buffer_ + kRoom - end_) < n) spill();
    }
    void spill() {
        line_.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
        end_ = buffer_;
    }

    std::string& line_;
    char buffer_[kRoom];
    char* end_ = buffer_;
};

namespace {

template <class N>
void write_integer(TraceLine& out, N n) {
    char* at = out.start(24);
    out.done(std::to_chars(at, at + 24, n).ptr);
}

void write_real(TraceLine& out, double x) {
    if (!std::isfinite(x)) {
        out.put("null");
        return;
    }
    char* at = out.start(64);
    // Whole numbers, the commonest places and speeds, are their integer and ".0", as the library
    // writes them below 1e15 (above, it turns to an exponent).
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        if (std::signbit(x)) *at++ = '-';
        at = std::to_chars(at, at + 24, static_cast<std::int64_t>(std::fabs(x))).ptr;
        *at++ = '.';
        *at++ = '0';
        out.done(at);
        return;
    }
    // The library's own formatter (shortest digits), so that numbers read exactly as dump()
    // writes them.
    out.done(nlohmann::detail::to_chars(at, at + 64, x));
}

// Whether none of the 8 bytes of `w` needs an escape or a UTF-8 check: each is printable ASCII
// other than '"' and '\'.
bool plain_word(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const std::uint64_t control = (w - 0x20 * kOnes) & ~w & kHigh;  // a byte below 0x20
    return ((w & kHigh) | control | has_zero(w ^ ('"' * kOnes)) | has_zero(w ^ ('\\' * kOnes))) == 0;
}

// Copies `s` to `to` (room for s.size() chars) if every byte stands for itself in a JSON string,
// checking and copying eight bytes at a time; returns false, the copy unfinished, if not.
inline bool copy_plain(char* to, std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            const auto w = load<std::uint64_t>(p + i);
            if (!plain_word(w)) return false;
            store(to + i, w);
        }
        // The tail, overlapping what was checked.
        const auto w = load<std::uint64_t>(p + n - 8);
        store(to + n - 8, w);
        return plain_word(w);
    }
    if (n >= 4) {
        const auto head = load<std::uint32_t>(p), tail = load<std::uint32_t>(p + n - 4);
        store(to, head);
        store(to + n - 4, tail);
        return plain_word(head | std::uint64_t{tail} << 32);
    }
    std::uint64_t w = 0x2020202020202020ull;  // spaces: plain
    for (std::size_t i = 0; i < n; ++i) {
        to[i] = p[i];
        w = (w << 8) | static_cast<unsigned char>(p[i]);
    }
    return plain_word(w);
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
        if (copy_plain(at + 1, s)) {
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

}  // namespace

void TraceValue::write_to(TraceLine& out) const {
    switch (kind_) {
    case Kind::Null: out.put("null"); break;
    case Kind::Bool: out.put(b_ ? "true" : "false"); break;
    case Kind::Int: write_integer(out, i_); break;
    case Kind::Unsigned: write_integer(out, u_); break;
    case Kind::Real: write_real(out, x_); break;
    case Kind::Text: write_json_string(out, s_); break;
    case Kind::Json: out.put(j_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)); break;
    }
}

void Trace::emit(TraceKey ev, TraceFields fields) {
    if (!on()) return;
    // Most ticks with one event have several: the time is formatted once a tick.
    if (clock_ != time_tick_ || time_size_ == 0) {
        time_tick_ = clock_;
        time_size_ = static_cast<int>(seconds_.write(time_text_, clock_) - time_text_);
    }
    if (!block_) line_.clear();
    TraceLine line(block_ ? *block_ : line_);
    line.put("{\"t\":");
    line.put(std::string_view(time_text_, static_cast<std::size_t>(time_size_)));
    line.put(",\"ev\":");
    write_key(line, ev);
    for (const TraceField& f : fields) {
        line.put(',');
        write_key(line, f.key);
        line.put(':');
        f.value.write_to(line);
    }
    line.put('}');
    if (block_) {
        line.put('\n');
        line.finish();
        if (block_->size() >= flush_at_) full_();
        return;
    }
    line.finish();
    sink_(line_);
}

}  // namespace sortie
