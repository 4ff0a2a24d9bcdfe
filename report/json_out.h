// JSON written as it goes, laid out as nlohmann's dump(2) lays it out (two spaces a level,
// "key": value, an empty array or object as [] or {}), so the report keeps its bytes without a
// document of it ever being built. Into one string, or handed on in pieces as it grows.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Takes each piece of the text as it is written: whole values, so whole UTF-8 characters.
using JsonSink = std::function<void(std::string_view piece)>;

class JsonOut {
  public:
    explicit JsonOut(std::string& out) : out_(out) {}
    // `out` holds what is not yet handed on: at most a piece and a value (flush() hands the
    // rest on).
    JsonOut(std::string& out, JsonSink sink);

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The next member's name, in an object; its value follows.
    void key(std::string_view name);

    void null();
    void boolean(bool value);
    void number(std::int64_t value);
    void number(std::uint64_t value);
    // Any bytes: invalid UTF-8 becomes U+FFFD per byte (valid_utf8); the C0 controls, DEL, the
    // C1 controls, U+2028, U+2029 and the bidirectional controls are escaped (\u009b).
    void string(std::string_view text);
    // A small document made elsewhere, laid out at this place.
    void document(const nlohmann::ordered_json& value);
    // A value another JsonOut wrote at this very depth, as it is.
    void laid_out(std::string_view text);
    // Hands on what the sink has not had yet.
    void flush();

  private:
    void before_value();
    void indent();
    void close(char bracket);
    void quoted(std::string_view text);

    std::string& out_;
    JsonSink sink_;
    std::vector<bool> empty_;  // per open array or object: nothing in it yet
    bool keyed_ = false;       // a key was written; its value comes next
};

}  // namespace report
