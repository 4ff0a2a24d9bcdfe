/*
 * Turns raw bytes and provider values into text for the views, and does their rounding in
 * integers. The UTF-8 walkers build on decode_utf8, where a length of 0 marks one bad byte; a loop
 * that carries on must then step one byte itself, or it would not end. The display functions share
 * one scheme: needs_replacing scans with a rule, and a rewrite with the same rule runs if the scan
 * found something. Values take an extra step, value_replacing, which first drops replaceable white
 * space at the ends.
 */
#include "text.h"

#include <algorithm>
#include <iterator>

namespace views {

namespace {

struct LowerMapping {
    char32_t code_point;
    const char* lower;  // UTF-8
};

// The rows must ascend by code_point, because lower_of finds them by binary search.
constexpr LowerMapping LOWER_MAPPINGS[] = {
#include "unicode_lower.inc"
};

const char* lower_of(char32_t cp) {
    auto it = std::lower_bound(std::begin(LOWER_MAPPINGS), std::end(LOWER_MAPPINGS), cp,
                               [](const LowerMapping& m, char32_t c) { return m.code_point < c; });
    if (it != std::end(LOWER_MAPPINGS) && it->code_point == cp) return it->lower;
    return nullptr;
}

}  // namespace

// The lead byte gives the length, its payload bits and the smallest value that length may encode;
// each further byte adds six bits. E2 80 AE starts as 2, becomes 0x80 and then 0x202E. A stray
// continuation byte or a lead of F8 and above gives 0. After a 0, cp may hold a partial value and
// must not be used.
std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // The minimum catches overlong forms: C1 81 decodes to 0x41, which is below 0x80 and belongs
    // in one byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool is_hidden_control(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string one_line(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(text, pos, cp);
        if (length == 0) {
            // Only this byte is escaped and skipped, so a valid character right after a broken
            // lead byte is still read as itself.
            const auto byte = static_cast<unsigned char>(text[pos]);
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
            ++pos;
            continue;
        }
        if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp < 0x20 || cp == 0x7F) {
            out += "\\x";
            out += HEX[cp >> 4];
            out += HEX[cp & 0xF];
        } else if ((cp >= 0x80 && cp <= 0x9F) || is_hidden_control(cp)) {
            // Four digits are enough, since the characters that get here end at U+2069.
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(cp >> shift) & 0xF];
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// What the display rules replace; the flags add the characters a view keeps for its layout.
struct Replaced {
    bool line_feed;
    bool tab;
    bool operator()(char32_t cp) const {
        // The two flags are asked before the range test, which would otherwise replace both
        // characters as C0 controls.
        if (cp == '\n') return line_feed;
        if (cp == '\t') return tab;
        return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || is_hidden_control(cp);
    }
};

// The rule of valid_utf8: only bytes outside valid UTF-8 are replaced.
constexpr auto NO_CHARACTER = [](char32_t) { return false; };

// Only bytes that start a character the rule may replace need a decoding: ASCII is checked
// as it is, so a clean text costs one pass and no allocation.
template <class Rule>
bool needs_replacing(std::string_view text, Rule replaced) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Printable ASCII is kept by every rule: no call for most of a text.
        if (byte >= 0x20 && byte < 0x7F) {
            ++pos;
            continue;
        }
        if (byte < 0x80) {
            if (replaced(byte)) return true;
            ++pos;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = decode_utf8(text, pos, cp);
        // A bad byte counts under every rule, which is why NO_CHARACTER can reject all characters
        // and still find broken UTF-8.
        if (length == 0 || replaced(cp)) return true;
        pos += length;
    }
    return false;
}

template <class Rule>
std::string replacing(std::string_view text, Rule replaced) {
    if (!needs_replacing(text, replaced)) return std::string(text);
    std::string out;
    // Only a first guess: U+FFFD takes three bytes, so a text with many bad bytes outgrows it and
    // the string reallocates.
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(text, pos, cp);
        if (length == 0 || replaced(cp))
            out += REPLACEMENT;
        else
            out.append(text, pos, length);
        pos += length == 0 ? 1 : length;
    }
    return out;
}

// Where the white space at each end of a text ends and begins: [0, lead) and [trail, size).
std::pair<std::size_t, std::size_t> space_at_ends(std::string_view text) {
    std::size_t lead = text.size(), trail = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        std::size_t length = decode_utf8(text, pos, cp);
        const bool space = length != 0 && is_space_code_point(cp);
        if (length == 0) length = 1;
        if (!space) {
            lead = std::min(lead, pos);
            trail = pos + length;
        }
        pos += length;
    }
    // An empty or all-white text never sets lead or trail; both then come out as the size, so the
    // whole text counts as leading space. For "  AB\r\n" the result is {2, 4}.
    return {lead, std::max(lead, trail)};
}

// A value's rule: at either end, the white space the rule would replace (a line feed or CR
// after a serial number) is dropped, as the views trim it; elsewhere it is replaced.
template <class Rule>
std::string value_replacing(std::string_view text, Rule replaced) {
    // A text with nothing to replace keeps its outer spaces: this is not a trim.
    if (!needs_replacing(text, replaced)) return std::string(text);
    const auto [lead, trail] = space_at_ends(text);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        std::size_t length = decode_utf8(text, pos, cp);
        if (length == 0) length = 1;
        const bool at_end = pos < lead || pos >= trail;
        // With display_value's rule, " SN1\r\n" has lead 1 and trail 4: CR and LF are dropped, but
        // the leading space stays because the rule does not replace it. An ESC at the end is not
        // white space, so it is kept here and becomes U+FFFD in the last step.
        if (!(at_end && replaced(cp))) kept.append(text, pos, length);
        pos += length;
    }
    return replacing(kept, replaced);
}

}  // namespace

std::string valid_utf8(std::string_view text) { return replacing(text, NO_CHARACTER); }

bool needs_valid_utf8(std::string_view text) { return needs_replacing(text, NO_CHARACTER); }

std::string display_text(std::string_view text) { return replacing(text, Replaced{false, false}); }

bool needs_display_text(std::string_view text) {
    return needs_replacing(text, Replaced{false, false});
}

std::string display_value(std::string_view text) {
    return value_replacing(text, Replaced{true, false});
}

// Must use the same flags as display_value: ShownConnection rewrites only the values reported
// here.
bool needs_display_value(std::string_view text) {
    return needs_replacing(text, Replaced{true, false});
}

std::string display_line(std::string_view text) {
    return value_replacing(text, Replaced{true, true});
}

// Comparing the remainder with the distance to the next multiple avoids doubling it, which could
// overflow. 7 / 2 has quotient 3 and a tie, and the odd 3 goes up to 4; 5 / 2 ties at 2 and stays.
std::uint64_t divide_round_half_even(std::uint64_t numerator, std::uint64_t denominator) {
    const std::uint64_t quotient = numerator / denominator;
    const std::uint64_t remainder = numerator % denominator;
    const std::uint64_t rest = denominator - remainder;  // distance to the next multiple
    if (remainder > rest) return quotient + 1;
    if (remainder == rest) return quotient + (quotient & 1);
    return quotient;
}

namespace {

// floor(sqrt(s)), digit by digit in base 4.
std::uint64_t floor_sqrt(std::uint64_t s) {
    // bit runs down the powers of four from the largest that fits 64 bits. For s = 10, bit 4
    // leaves s = 6 and root = 4; bit 1 then takes away 5 and makes root 2 + 1 = 3.
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
        if (s >= root + bit) {
            s -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// In tenths of an inch the diagonal is x = sqrt(S) * c / 127 with S = w^2 + h^2 and c = 500 for
// centimetres, 50 for millimetres. The whole square root only picks a candidate a few below
// x; the comparisons that decide floor and tie are done on integers: k <= x  <=>
// (127 k)^2 <= c^2 S, and x compared with k + 1/2  <=>  (2c)^2 S compared with
// (127 (2k + 1))^2. (No floating point: the report then needs no maths library loaded.)
std::optional<std::uint64_t> diagonal_tenths(std::uint64_t width, std::uint64_t height,
                                             std::uint64_t c) {
    constexpr std::uint64_t LIMIT = 1'000'000;  // keeps 10^6 * S below 2^64
    if (width > LIMIT || height > LIMIT) return std::nullopt;
    const std::uint64_t s = width * width + height * height;
    const auto square = [](std::uint64_t v) { return v * v; };
    // For 34 x 19 cm, S is 1517 and its whole root 38, so k starts at 38 * 500 / 127 = 149. The
    // second loop raises it to 153, as (127 * 154)^2 exceeds 250000 * 1517. The midpoint 153.5 is
    // not reached, so 153 is returned.
    std::uint64_t k = floor_sqrt(s) * c / 127;
    while (k > 0 && square(127 * k) > c * c * s) --k;
    while (square(127 * (k + 1)) <= c * c * s) ++k;
    const std::uint64_t twice_x_squared = 4 * c * c * s;               // (2c sqrt(S))^2
    const std::uint64_t midpoint_squared = square(127 * (2 * k + 1));  // (127 (2k + 1))^2
    if (twice_x_squared > midpoint_squared) return k + 1;
    if (twice_x_squared == midpoint_squared) return k + (k & 1);
    return k;
}

}  // namespace

// One inch is 2.54 cm, so a centimetre is 50/127 inch, or 500/127 tenths; a millimetre is a tenth
// of that, hence the 50 below.
std::optional<std::uint64_t> diagonal_inch_tenths(std::uint64_t width_cm, std::uint64_t height_cm) {
    return diagonal_tenths(width_cm, height_cm, 500);
}

std::optional<std::uint64_t> diagonal_inch_tenths_mm(std::uint64_t width_mm,
                                                     std::uint64_t height_mm) {
    return diagonal_tenths(width_mm, height_mm, 50);
}

std::string tenths_text(std::uint64_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// U+0085, U+2028 and U+2029 are also characters the display rules replace, so display_value drops
// them at the ends of a value and turns them into U+FFFD inside it.
bool is_space_code_point(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x20) || cp == 0x85 || cp == 0xA0 ||
           cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// All-white text gives lead and trail equal to the size, for which substr returns an empty text
// rather than throwing.
std::string trim_space(std::string_view text) {
    const auto [lead, trail] = space_at_ends(text);
    return std::string(text.substr(lead, trail - lead));
}

std::string to_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            out += (lead >= 'A' && lead <= 'Z') ? static_cast<char>(lead + ('a' - 'A'))
                                                : static_cast<char>(lead);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        std::size_t length = decode_utf8(text, pos, cp);
        if (length == 0) {
            out += text[pos++];
            continue;
        }
        // The mapping may differ in length from its source: the Kelvin sign's three bytes become
        // the single "k". Offsets into the input therefore do not carry over to the result.
        if (const char* lower = lower_of(cp))
            out += lower;
        else
            out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

// Only null gives "None"; an empty text or an empty list gives an empty string.
std::string text_of(const sysinfo::Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return std::string(NONE_TEXT); }
        std::string operator()(bool b) const { return b ? "TRUE" : "FALSE"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(std::uint64_t n) const { return std::to_string(n); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const sysinfo::Texts& list) const { return join(list, ", "); }
    };
    return std::visit(Visitor{}, value);
}

std::optional<std::uint64_t> whole_number(const sysinfo::Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) {
        // The largest 64-bit value has 20 digits. Leading zeros count towards the limit too.
        if (s->empty() || s->size() > 20) return std::nullopt;
        std::uint64_t n = 0;
        for (char c : *s) {
            if (c < '0' || c > '9') return std::nullopt;
            const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
            // Tests for overflow before it happens. With n = 1844674407370955161, a digit of 5
            // gives exactly UINT64_MAX and passes, while 6 lowers the bound to 1844674407370955160
            // and is refused.
            if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
            n = n * 10 + digit;
        }
        return n;
    }
    return sysinfo::as_unsigned(value);
}

// An empty text is still a text and comes back as an empty string, not as nullopt.
std::optional<std::string> text_value(const sysinfo::Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return std::nullopt;
}

}  // namespace views
