#include "json_out.h"

#include <algorithm>

#include "views/text.h"

namespace report {

void JsonOut::indent() { out_.append(2 * empty_.size(), ' '); }

namespace {

// What the sink takes at a time: large enough that writing costs little, small against any file.
constexpr std::size_t PIECE = 64 * 1024;

constexpr char HEX[] = "0123456789abcdef";

// Characters JSON lets through that a terminal or a page would act on, written as \uXXXX:
// DEL, the C1 controls (U+009B starts a terminal's control sequence), the line and paragraph
// separators (line breaks to JavaScript) and the bidirectional controls. A reader gets the
// same value.
bool kept_out(char32_t cp) {
    return cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || views::is_hidden_control(cp);
}

void append_escape(std::string& out, char32_t cp) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(cp >> shift) & 0xF];
}

}  // namespace

JsonOut::JsonOut(std::string& out, JsonSink sink) : out_(out), sink_(std::move(sink)) {
    // Room for a piece and the value that ends it, made once: grown on demand, the piece would
    // be copied into a buffer of twice its size.
    out_.reserve(PIECE + PIECE / 4);
}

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
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
    out_ += '"';
    // Decoded as it is written, as valid_utf8 mends it (each byte of a broken sequence one
    // U+FFFD), without a copy of the text: runs that need nothing are appended whole.
    std::size_t run = 0;
    auto keep_run = [&](std::size_t pos) { out_.append(text, run, pos - run); };
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) {
            char32_t cp = 0;
            const std::size_t length = views::decode_utf8(text, pos, cp);
            if (length != 0 && !kept_out(cp)) {
                pos += length;
                continue;
            }
            keep_run(pos);
            if (length == 0) {
                out_ += REPLACEMENT;
                run = ++pos;
            } else {
                append_escape(out_, cp);
                run = pos += length;
            }
            continue;
        }
        if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7F) {
            ++pos;
            continue;
        }
        keep_run(pos);
        switch (byte) {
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
            default:  // the other C0 controls and DEL
                append_escape(out_, byte);
        }
        run = ++pos;
    }
    keep_run(text.size());
    out_ += '"';
}

void JsonOut::laid_out(std::string_view text) {
    before_value();
    // Handed on in pieces, not copied whole: a file's summary can be as long as the file. Each
    // piece ends before a character, not inside one.
    while (sink_ && text.size() > PIECE) {
        std::size_t end = PIECE;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (end == 0) end = PIECE;
        out_.append(text, 0, end);
        flush();
        text.remove_prefix(end);
    }
    out_ += text;
}

void JsonOut::document(const nlohmann::ordered_json& value) {
    before_value();
    const std::string text =
        value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Its lines, moved in to this depth; a dump's texts hold no raw line feed, and what it
    // writes raw that quoted() escapes is escaped here (only its texts hold such characters).
    const std::string margin = "\n" + std::string(2 * empty_.size(), ' ');
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        char32_t cp = static_cast<unsigned char>(c);
        std::size_t length = 1;
        if (cp >= 0x80) length = std::max<std::size_t>(views::decode_utf8(text, pos, cp), 1);
        if (c == '\n')
            out_ += margin;
        else if (kept_out(cp))
            append_escape(out_, cp);
        else
            out_.append(text, pos, length);
        pos += length;
    }
}

}  // namespace report
