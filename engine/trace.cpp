// Trace: formats one event a line with the game time first, writing the text directly.
#include "engine/trace.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sortie {
namespace {

template <class N>
void write_integer(std::string& out, N n) {
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, static_cast<std::size_t>(end - buf));
}

void write_real(std::string& out, double x) {
    if (!std::isfinite(x)) {
        out += "null";
        return;
    }
    // The library's own formatter (shortest digits, ".0" on whole numbers), so that numbers
    // read exactly as dump() writes them.
    char buf[64];
    const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, x);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

// Which bytes stand for themselves in a JSON string: printable ASCII other than '"' and '\'.
// Anything else needs an escape or a UTF-8 check.
constexpr auto kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

bool plain(std::string_view s) {
    for (const char c : s) {
        if (!kPlainBytes[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

}  // namespace

void write_json_string(std::string& out, std::string_view s) {
    if (plain(s)) {
        out += '"';
        out.append(s.data(), s.size());
        out += '"';
        return;
    }
    // Rare (escapes, non-ASCII letters): the library writes it, so every escape is its own.
    out += nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TraceValue::write_to(std::string& out) const {
    switch (kind_) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += b_ ? "true" : "false"; break;
    case Kind::Int: write_integer(out, i_); break;
    case Kind::Unsigned: write_integer(out, u_); break;
    case Kind::Real: write_real(out, x_); break;
    case Kind::Text: write_json_string(out, s_); break;
    case Kind::Json: out += j_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); break;
    }
}

void Trace::emit(const char* ev, TraceFields fields) {
    if (!sink_) return;
    line_.clear();
    // Most ticks with one event have several: the time is formatted once a tick.
    if (clock_ != time_tick_ || time_text_.empty()) {
        time_tick_ = clock_;
        time_text_.clear();
        write_real(time_text_, seconds_at(clock_));
    }
    line_ += "{\"t\":";
    line_ += time_text_;
    line_ += ",\"ev\":";
    write_json_string(line_, ev);
    for (const TraceField& f : fields) {
        line_ += ',';
        write_json_string(line_, f.key);
        line_ += ':';
        f.value.write_to(line_);
    }
    line_ += '}';
    sink_(line_);
}

}  // namespace sortie
