// A JSON reader for recordings that builds no document: one pass checks the whole text
// (syntax, UTF-8, nesting), a second walks it member by member into the caller's own types.
// Both take time and memory in proportion to the text, whatever its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sysinfo::recorded::json {

// Where the text first breaks the JSON grammar (RFC 8259, in UTF-8), or nests arrays and
// objects more than `max_depth` deep.
struct Fault {
    enum class Kind { Syntax, TooDeep, NumberOutOfRange };
    Kind kind;
    std::size_t byte;  // 1 for the first byte
};

// The fault, or none for JSON text.
std::optional<Fault> check(std::string_view text, int max_depth);

enum class Kind { Null, Boolean, Number, String, Array, Object };

// A number as written: whole numbers that fit 64 bits keep their sign and value; any other
// number (a fraction, an exponent, a whole number past 64 bits) is `other`.
struct Number {
    enum class Kind { Unsigned, Negative, Other } kind = Kind::Other;
    std::uint64_t unsigned_value = 0;
    std::int64_t negative_value = 0;
};

// Walks a text that check() accepted. Calls in the order the text gives the values.
class Reader {
  public:
    // `start`: where reading begins (0, or a mark).
    explicit Reader(std::string_view text, std::size_t start = 0) : text_(text), pos_(start) {}

    // Where the next value starts; at(mark) reads that value again.
    std::size_t mark();
    Reader at(std::size_t mark) const { return Reader(text_, mark); }

    Kind peek();
    bool boolean();
    Number number();
    std::string string();
    void skip();             // any one value, whole
    std::string_view raw();  // skips one value and gives its text as it stands

    // begin_object(), then next_member(key) until it is false, reading each member's value.
    void begin_object();
    bool next_member(std::string& key);
    // begin_array(), then next_item() until it is false, reading each item.
    void begin_array();
    bool next_item();

  private:
    void skip_space();
    void string_into(std::string& out);

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace sysinfo::recorded::json
