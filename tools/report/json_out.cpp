#include "json_out.h"

#include "utf8_text.h"

namespace report {

void JsonOut::indent() { out_.append(2 * empty_.size(), ' '); }

namespace {
// What the sink takes at a time: large enough that writing costs little, small against any file.
constexpr std::size_t PIECE = 64 * 1024;
}  // namespace

void JsonOut::flush() {
    if (!sink_ || out_.empty()) return;
    sink_(out_);
    out_.clear();
}

void JsonOut::before_value() {
    if (out_.size() >= PIECE) flush();
    if (keyed_) {
        keyed_ = false;
        return;
    }
    if (empty_.empty()) return;  // the document itself
    out_ += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    indent();
}

void JsonOut::begin_object() {
    before_value();
    out_ += '{';
    empty_.push_back(true);
}

void JsonOut::begin_array() {
    before_value();
    out_ += '[';
    empty_.push_back(true);
}

void JsonOut::close(char bracket) {
    const bool was_empty = empty_.back();
    empty_.pop_back();
    if (!was_empty) {
        out_ += '\n';
        indent();
    }
    out_ += bracket;
}

void JsonOut::end_object() { close('}'); }

void JsonOut::end_array() { close(']'); }

void JsonOut::key(std::string_view name) {
    before_value();
    quoted(name);
    out_ += ": ";
    keyed_ = true;
}

void JsonOut::null() {
    before_value();
    out_ += "null";
}

void JsonOut::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
}

void JsonOut::number(std::int64_t value) {
    before_value();
    out_ += std::to_string(value);
}

void JsonOut::number(std::uint64_t value) {
    before_value();
    out_ += std::to_string(value);
}

void JsonOut::string(std::string_view text) {
    before_value();
    quoted(text);
}

void JsonOut::quoted(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    const std::string valid = valid_utf8(text);
    out_ += '"';
    for (const char c : valid) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out_ += "\\u00";
                    out_ += HEX[(c >> 4) & 0xF];
                    out_ += HEX[c & 0xF];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

void JsonOut::document(const nlohmann::ordered_json& value) {
    before_value();
    const std::string text =
        value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Its lines, moved in to this depth; a dump's texts hold no raw line feed.
    const std::string margin = "\n" + std::string(2 * empty_.size(), ' ');
    for (const char c : text) {
        if (c == '\n')
            out_ += margin;
        else
            out_ += c;
    }
}

}  // namespace report
