/*
 * Handles JSON in two passes over the same text. check() walks all of it against the grammar and
 * the UTF-8 rules and returns the first fault; Reader then steps through it on demand, converting
 * values as they are asked for. Reader leaves out most checks of bounds and syntax, so it must be
 * given only text that check() accepted. Its calls must also follow the document's structure:
 * begin an object or array, then alternate next_member or next_item with reading or skipping one
 * value until it returns false.
 */
#include "json_reader.h"

#include <charconv>
#include <cstring>

#include "text_encoding.h"

namespace sysinfo::recorded::json {

namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the valid, shortest-form UTF-8 sequence of a scalar value at `pos`, or 0.
std::size_t utf8_length(std::string_view t, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char b = byte(pos);
    std::size_t length;
    char32_t cp;
    // C0 and C1 could begin only overlong two-byte forms, and F5 upwards only values above 10FFFF,
    // so neither is taken as a lead byte.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, cp = b & 0x07;
    } else {
        return 0;
    }
    if (pos + length > t.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Refuses values that a shorter sequence could hold, values past the end of Unicode, and
    // surrogates. Two-byte forms need no length test, as their lead byte starts at C2.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// The four hex digits at `pos`, or -1.
long hex4(std::string_view t, std::size_t pos) {
    if (pos + 4 > t.size()) return -1;
    long n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int d = hex_digit(t[pos + i]);
        if (d < 0) return -1;
        n = n * 16 + d;
    }
    return n;
}

// A recursive-descent check in which the methods share the position p_. Each starts at the first
// character of its construct and ends just past it; a fault leaves by exception from any depth.
class Checker {
  public:
    Checker(std::string_view text, int max_depth) : t_(text), max_depth_(max_depth) {}

    void document() {
        value(0);
        space();
        // Only blanks may follow the one top-level value.
        if (p_ != t_.size()) fail();
    }

  private:
    // Positions are reported counting bytes from 1, so p_ must stand on the offending character
    // when this is called.
    [[noreturn]] void fail(Fault::Kind kind = Fault::Kind::Syntax) { throw Fault{kind, p_ + 1}; }

    void space() {
        while (p_ < t_.size() && is_space(t_[p_])) ++p_;
    }
    // Running out of text becomes a syntax fault here, so callers may look at the next character
    // without testing the length.
    char at() {
        if (p_ >= t_.size()) fail();
        return t_[p_];
    }

    void value(int depth) {
        space();
        const char c = at();
        if (c == '{' || c == '[') {
            // Tested before descending, which bounds the recursion. With a limit of 1, [] passes
            // and [[]] is too deep.
            if (depth >= max_depth_) fail(Fault::Kind::TooDeep);
            container(c == '{' ? '}' : ']', depth + 1);
        } else if (c == '"') {
            string();
        } else if (c == 't') {
            literal("true");
        } else if (c == 'f') {
            literal("false");
        } else if (c == 'n') {
            literal("null");
        } else {
            // Everything else is tried as a number, which refuses any character that cannot begin
            // one.
            number();
        }
    }

    void container(char close, int depth) {
        ++p_;
        space();
        // The empty container is settled here, so the loop can demand a value after every comma;
        // that is what refuses [1,].
        if (at() == close) {
            ++p_;
            return;
        }
        for (;;) {
            if (close == '}') {
                space();
                if (at() != '"') fail();
                string();
                space();
                if (at() != ':') fail();
                ++p_;
            }
            value(depth);
            space();
            const char c = at();
            ++p_;
            if (c == close) return;
            if (c != ',') {
                // Steps back so that the fault points at the unexpected character and not at the
                // one after it.
                --p_;
                fail();
            }
        }
    }

    void literal(const char* word) {
        const std::size_t n = std::strlen(word);
        for (std::size_t i = 0; i < n; ++i, ++p_)
            if (at() != word[i]) fail();
    }

    void digits() {
        if (!is_digit(at())) fail();
        while (p_ < t_.size() && is_digit(t_[p_])) ++p_;
    }

    void number() {
        const std::size_t start = p_;
        if (at() == '-') ++p_;
        // A leading zero ends the whole part. In 01 the 1 is left over, and the caller refuses it
        // where a comma, a closing bracket or the end should stand.
        if (at() == '0') {
            ++p_;
        } else {
            digits();
        }
        bool whole = true;
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            digits();
            whole = false;
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (at() == '+' || at() == '-') ++p_;
            digits();
            whole = false;
        }
        // Numbers with a fraction or an exponent are converted only to learn whether a double can
        // hold them, as 1e999 cannot. Whole numbers of any length pass; Reader::number sorts out
        // those that do not fit 64 bits.
        if (!whole) {
            double d;
            auto [end, error] = std::from_chars(t_.data() + start, t_.data() + p_, d);
            if (error == std::errc::result_out_of_range) {
                // The fault names the number's first character, not its end.
                p_ = start;
                fail(Fault::Kind::NumberOutOfRange);
            }
        }
    }

    void string() {
        ++p_;
        for (;;) {
            const auto c = static_cast<unsigned char>(at());
            if (c == '"') {
                ++p_;
                return;
            }
            // Raw control characters, line feeds included, must be written as escapes in a JSON
            // string.
            if (c < 0x20) fail();
            if (c == '\\') {
                ++p_;
                escape();
            } else if (c < 0x80) {
                ++p_;
            } else {
                const std::size_t length = utf8_length(t_, p_);
                if (length == 0) fail();
                p_ += length;
            }
        }
    }

    void escape() {
        const char c = at();
        // strchr also finds the terminating zero of its list, so a zero byte must be ruled out
        // first.
        if (c && std::strchr("\"\\/bfnrt", c)) {
            ++p_;
            return;
        }
        if (c != 'u') fail();
        const long unit = hex4(t_, p_ + 1);
        if (unit < 0) fail();
        if (unit >= 0xDC00 && unit <= 0xDFFF) fail();  // a low surrogate alone
        // Passes the u and its four digits.
        p_ += 5;
        // A high surrogate must be followed at once by an escaped low one. A missing or malformed
        // second escape gives -1, which fails the same range test.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low =
                p_ + 1 < t_.size() && t_[p_] == '\\' && t_[p_ + 1] == 'u' ? hex4(t_, p_ + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) fail();
            p_ += 6;
        }
    }

    std::string_view t_;
    std::size_t p_ = 0;
    int max_depth_;
};

}  // namespace

// Turns the checker's exception into a return value; nullopt means that the text may be handed to
// a Reader.
std::optional<Fault> check(std::string_view text, int max_depth) {
    try {
        Checker(text, max_depth).document();
    } catch (const Fault& fault) {
        return fault;
    }
    return std::nullopt;
}

void Reader::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

// Blanks are passed first, so the offset is that of the next token itself.
std::size_t Reader::mark() {
    skip_space();
    return pos_;
}

// Judges by the first character alone and consumes nothing but blanks. The default can mean a
// number because checked text leaves no other choice where a value begins.
Kind Reader::peek() {
    skip_space();
    switch (text_[pos_]) {
        case 'n':
            return Kind::Null;
        case 't':
        case 'f':
            return Kind::Boolean;
        case '"':
            return Kind::String;
        case '[':
            return Kind::Array;
        case '{':
            return Kind::Object;
        default:
            return Kind::Number;
    }
}

bool Reader::boolean() {
    skip_space();
    const bool value = text_[pos_] == 't';
    pos_ += value ? 4 : 5;
    return value;
}

// Consumes the whole token whatever the outcome, so the reader stays in step even when the kind is
// Other: a fraction, an exponent, or a whole number too large for 64 bits.
Number Reader::number() {
    skip_space();
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    const std::size_t digits = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    const std::size_t digits_end = pos_;
    while (pos_ < text_.size() && !is_space(text_[pos_]) && text_[pos_] != ',' &&
           text_[pos_] != ']' && text_[pos_] != '}')
        ++pos_;
    Number out{Number::Kind::Other};
    if (pos_ != digits_end) return out;  // a fraction or an exponent
    std::uint64_t magnitude = 0;
    auto [end, error] =
        std::from_chars(text_.data() + digits, text_.data() + digits_end, magnitude);
    if (error != std::errc()) return out;
    if (!negative) {
        out.kind = Number::Kind::Unsigned;
        out.unsigned_value = magnitude;
    } else if (magnitude <= std::uint64_t{1} << 63) {
        out.kind = Number::Kind::Negative;
        out.negative_value = static_cast<std::int64_t>(0 - magnitude);
    }
    return out;
}

// Replaces what `out` held, so one string can serve many calls. Stretches without escapes are
// copied in one go, and the scan needs no bounds test because checked text closes every string.
void Reader::string_into(std::string& out) {
    skip_space();
    ++pos_;  // the opening quote
    out.clear();
    for (;;) {
        std::size_t run = pos_;
        while (text_[run] != '"' && text_[run] != '\\') ++run;
        out.append(text_.data() + pos_, run - pos_);
        pos_ = run + 1;
        if (text_[run] == '"') return;
        const char c = text_[pos_++];
        switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t cp = static_cast<char32_t>(hex4(text_, pos_));
                pos_ += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    const auto low = static_cast<char32_t>(hex4(text_, pos_ + 2));
                    pos_ += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, cp);
                break;
            }
            default:  // " \ /
                out += c;
        }
    }
}

std::string Reader::string() {
    std::string out;
    string_into(out);
    return out;
}

// Gives the value as written, escapes undecoded, as a view of the reader's text and not a copy.
std::string_view Reader::raw() {
    skip_space();
    const std::size_t start = pos_;
    skip();
    return text_.substr(start, pos_ - start);
}

void Reader::skip() {
    skip_space();
    const char c = text_[pos_];
    if (c == '"') {
        // A string's end is its first quote not escaped.
        for (++pos_; text_[pos_] != '"'; ++pos_)
            if (text_[pos_] == '\\') ++pos_;
        ++pos_;
        return;
    }
    if (c != '{' && c != '[') {
        while (pos_ < text_.size() && !is_space(text_[pos_]) && text_[pos_] != ',' &&
               text_[pos_] != ']' && text_[pos_] != '}')
            ++pos_;
        return;
    }
    // Both kinds of bracket share one counter, since checked text nests them properly. Strings are
    // passed over whole, so a bracket inside one, as in {"a":"}"}, does not count.
    int depth = 0;
    do {
        const char d = text_[pos_++];
        if (d == '{' || d == '[') {
            ++depth;
        } else if (d == '}' || d == ']') {
            --depth;
        } else if (d == '"') {
            for (; text_[pos_] != '"'; ++pos_)
                if (text_[pos_] == '\\') ++pos_;
            ++pos_;
        }
    } while (depth > 0);
}

void Reader::begin_object() {
    skip_space();
    ++pos_;
}

// The previous member's value must have been read or skipped by now. At the closing brace it is
// consumed and `key` keeps its old content; otherwise the reader is left at the new member's
// value.
bool Reader::next_member(std::string& key) {
    skip_space();
    if (text_[pos_] == '}') {
        ++pos_;
        return false;
    }
    if (text_[pos_] == ',') ++pos_;
    string_into(key);
    skip_space();
    ++pos_;  // ':'
    return true;
}

void Reader::begin_array() {
    skip_space();
    ++pos_;
}

// Like next_member, expects the previous item to be consumed; on true the item is still unread,
// and on false the closing bracket has been passed.
bool Reader::next_item() {
    skip_space();
    if (text_[pos_] == ']') {
        ++pos_;
        return false;
    }
    if (text_[pos_] == ',') ++pos_;
    return true;
}

}  // namespace sysinfo::recorded::json
