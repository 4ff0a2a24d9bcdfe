// The CIM types a recording names, and what a value of each may be: the type's own range,
// narrowed where Microsoft documents a property's range (EstimatedChargeRemaining: 0 to 100).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sysinfo::recorded {

struct CimType {
    enum class Kind { String, Strings, Boolean, Unsigned, Signed };
    Kind kind;
    int bits = 0;  // of a whole number
};

// "uint16" and the other names docs/report-json.md lists; none for any other.
std::optional<CimType> cim_type_named(std::string_view name);

// The whole numbers a property may hold: its type's range, or the one documented for it.
struct WholeRange {
    std::int64_t low;  // at most 0
    std::uint64_t high;
    std::string_view documented;  // why narrower than the type, or ""
};
WholeRange whole_range(CimType type, std::string_view class_name, std::string_view property);

// What a value must be, for a refusal: "a whole number from 0 to 65535 (uint16) or null".
std::string expected_value(std::string_view cim_name, CimType type, const WholeRange& range);

}  // namespace sysinfo::recorded
