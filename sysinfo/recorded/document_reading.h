// Reading the parts of a recording's document: where a value stands (its JSON path, made only
// for a refusal), and the values every part holds: texts, names, counts, failures and values
// of a CIM type. Each refuses what does not fit with a RecordingError naming the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cim_value.h"
#include "json_reader.h"
#include "recording.h"
#include "recording_file.h"
#include "refusals.h"

namespace sysinfo::recorded::reading {

using json::Kind;
using json::Reader;

// Where a value sits in the document, as a chain on the stack: written out as a JSON path
// ("wmi.cimv2.classes.Win32_BIOS.instances[0]") only when a refusal names it.
struct Where {
    const Where* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool is_index = false;

    Where operator/(std::string_view member) const { return Where{this, member, 0, false}; }
    Where operator[](std::size_t item) const { return Where{this, {}, item, true}; }

    std::string text() const {
        if (!parent) return std::string(key);
        std::string out = parent->text();
        if (is_index) return out + "[" + std::to_string(index) + "]";
        return out.empty() ? std::string(key) : out + "." + std::string(key);
    }
};

inline const Where ROOT{};

// Each member an object may hold once; a second is refused, as no reader can tell which holds.
class Seen {
  public:
    void add(const Where& object, std::string_view key) {
        for (auto known : keys_)
            if (known == key) throw refusal::twice(object.text(), key);
        keys_[count_++ % 8] = key;
    }

  private:
    std::string_view keys_[8] = {};
    std::size_t count_ = 0;
};

[[noreturn]] void expect(const Where& where, const std::string& what);

// UTF-8 is valid here (the text was checked): characters are the bytes that begin one.
std::size_t characters(std::string_view text);

void begin_object(Reader& r, const Where& where);
std::string text_at(Reader& r, const Where& where, std::size_t limit = MAX_VALUE_CHARACTERS);
std::optional<std::string> optional_text(Reader& r, const Where& where);
// A name from the file (a member's key or a value), within the names' limit.
void check_name(std::string_view name, const Where& where);
std::uint64_t count_at(Reader& r, const Where& where, std::uint64_t high);

// {"code": "0x8004100E" or null, "text"}; a class's error may say `after` how many instances.
Failure failure_at(Reader& r, const Where& where, bool of_class);
std::optional<Failure> optional_failure(Reader& r, const Where& where, bool of_class = false);

// A value of a CIM type (whole numbers within `range`), or null.
Value typed_value(Reader& r, const Where& where, std::string_view cim_name, CimType type,
                  const WholeRange& range);

}  // namespace sysinfo::recorded::reading
