/*
 * Reads single values of a recording's document from a JSON reader and throws a refusal with the
 * value's path when one does not fit. The functions peek at the kind before reading, since the
 * reader itself does not verify that a value is of the kind asked for. On success a value is
 * consumed whole, leaving the reader ready for the next member or item; begin_object instead
 * leaves it inside the object, for the caller's next_member loop.
 */
#include "document_reading.h"

#include <charconv>

namespace sysinfo::recorded::reading {

[[noreturn]] void expect(const Where& where, const std::string& what) {
    throw refusal::expected(where.text(), what);
}

std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: "é" is the two bytes C3 A9
    // and counts as one.
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void begin_object(Reader& r, const Where& where) {
    if (r.peek() != Kind::Object) expect(where, "an object");
    r.begin_object();
}

std::string text_at(Reader& r, const Where& where, std::size_t limit) {
    if (r.peek() != Kind::String) expect(where, "a string");
    std::string text = r.string();
    // A text has no more characters than bytes, so the count is needed only when the byte size
    // exceeds the limit.
    if (text.size() > limit && characters(text) > limit)
        throw refusal::too_long(where.text(), limit);
    return text;
}

std::optional<std::string> optional_text(Reader& r, const Where& where) {
    if (r.peek() == Kind::Null) {
        r.skip();
        return std::nullopt;
    }
    // Tested here as well as in text_at, so that the refusal mentions that null is allowed.
    if (r.peek() != Kind::String) expect(where, "a string or null");
    return text_at(r, where);
}

void check_name(std::string_view name, const Where& where) {
    if (name.size() > MAX_NAME_BYTES && characters(name) > MAX_NAME_BYTES)
        throw refusal::too_long(where.text(), MAX_NAME_BYTES);
}

// Only an unsigned whole number passes: -0, 1.0 and 1e2 are refused even though their values are
// whole.
std::uint64_t count_at(Reader& r, const Where& where, std::uint64_t high) {
    const json::Number n = r.peek() == Kind::Number ? r.number() : (r.skip(), json::Number{});
    if (n.kind != json::Number::Kind::Unsigned || n.unsigned_value > high)
        expect(where, "a whole number from 0 to " + std::to_string(high));
    return n.unsigned_value;
}

// Members may come in any order. Unknown ones are skipped, and so is "after" when the failure is
// not a class's; "text" is the one member that must be present.
Failure failure_at(Reader& r, const Where& where, bool of_class) {
    if (r.peek() != Kind::Object) expect(where, "an object {\"code\", \"text\"}");
    r.begin_object();
    Failure failure;
    bool has_text = false;
    Seen seen;
    std::string key;
    while (r.next_member(key)) {
        // Holds a view of `key`, which the next call of next_member overwrites, so it must not
        // outlive this turn of the loop.
        const Where at = where / key;
        if (key == "text") {
            // Seen keeps views, not copies. The literal stays valid for the whole loop, where a
            // view of `key` would change with the next member.
            seen.add(where, "text");
            failure.text = text_at(r, at);
            has_text = true;
        } else if (key == "code") {
            seen.add(where, "code");
            // A null code counts as seen, so a second "code" is still refused, and leaves
            // failure.code at its initial value.
            if (r.peek() == Kind::Null) {
                r.skip();
                continue;
            }
            const std::string hex = r.peek() == Kind::String ? r.string() : std::string();
            std::uint32_t number = 0;
            // Exactly "0x" and eight digits, which always fit 32 bits. The prefix is stepped over
            // because from_chars does not accept it in base 16.
            const bool prefixed = hex.size() == 10 && hex[0] == '0' && hex[1] == 'x';
            auto [end, error] =
                prefixed ? std::from_chars(hex.data() + 2, hex.data() + hex.size(), number, 16)
                         : std::from_chars_result{hex.data(), std::errc::invalid_argument};
            // from_chars stops quietly at the first character that is no digit, as at the G of
            // "0x8004G00E", so the end must be checked too.
            if (error != std::errc() || end != hex.data() + hex.size())
                expect(at, "a code \"0x8004100E\" or null");
            failure.code = number;
        } else if (key == "after" && of_class) {
            seen.add(where, "after");
            failure.after = count_at(r, at, MAX_INSTANCES);
        } else {
            r.skip();
        }
    }
    if (!has_text) throw refusal::missing(where.text(), "text");
    return failure;
}

std::optional<Failure> optional_failure(Reader& r, const Where& where, bool of_class) {
    if (r.peek() == Kind::Null) {
        r.skip();
        return std::nullopt;
    }
    return failure_at(r, where, of_class);
}

Value typed_value(Reader& r, const Where& where, std::string_view cim_name, CimType type,
                  const WholeRange& range) {
    // expect throws, so nothing after a call of refuse() runs; the checks below rely on that to
    // stop at a mismatch.
    const auto refuse = [&]() { expect(where, expected_value(cim_name, type, range)); };
    switch (r.peek()) {
        case Kind::Null:
            r.skip();
            return Value{};
        case Kind::Boolean:
            if (type.kind != CimType::Kind::Boolean) refuse();
            return r.boolean();
        case Kind::String:
            // Nothing is converted: "5" is refused for a uint8, and a string[] needs an array even
            // for a single text.
            if (type.kind != CimType::Kind::String) refuse();
            return text_at(r, where);
        case Kind::Number: {
            const json::Number n = r.number();
            const bool unsigned_type = type.kind == CimType::Kind::Unsigned;
            if (type.kind != CimType::Kind::Signed && !unsigned_type) refuse();
            // The comparison is made unsigned, as high may exceed the signed range; low is cast
            // only when positive, since a negative one would turn into a huge number. For sint8,
            // 127 passes and 200 is refused.
            if (n.kind == json::Number::Kind::Unsigned && n.unsigned_value <= range.high &&
                (range.low <= 0 || n.unsigned_value >= static_cast<std::uint64_t>(range.low)))
                return unsigned_type ? Value{n.unsigned_value}
                                     : Value{static_cast<std::int64_t>(n.unsigned_value)};
            // The reader reports -0 as negative with value 0, and an unsigned type takes it as 0.
            // Any other negative number needs a signed type: sint8 takes -128 but not -129.
            if (n.kind == json::Number::Kind::Negative && n.negative_value >= range.low &&
                (n.negative_value == 0 || !unsigned_type))
                return unsigned_type ? Value{std::uint64_t{0}} : Value{n.negative_value};
            refuse();
            return Value{};
        }
        case Kind::Array: {
            if (type.kind != CimType::Kind::Strings) refuse();
            Texts texts;
            std::size_t total = 0;
            r.begin_array();
            while (r.next_item()) {
                const Where item = where[texts.size()];
                // Tested before the item is read, so a list of exactly MAX_LIST_ITEMS passes and
                // the next item is refused unread.
                if (texts.size() == MAX_LIST_ITEMS)
                    throw refusal::too_many(where.text(), MAX_LIST_ITEMS, "items");
                if (r.peek() != Kind::String) expect(item, "a string");
                const std::string text = text_at(r, item);
                // text_at limits each item alone; this sum holds the whole list to the same number
                // of characters.
                total += characters(text);
                texts.push_back(text);
                if (total > MAX_VALUE_CHARACTERS)
                    throw refusal::too_long(where.text(), MAX_VALUE_CHARACTERS);
            }
            return texts;
        }
        default:
            refuse();
    }
    return Value{};
}

}  // namespace sysinfo::recorded::reading
