/*
 * Maps CIM type names to types, works out which whole numbers a property may hold, and words the
 * expectation used when a value is refused. The range from whole_range is meant to be handed on to
 * expected_value, so that the check and its message state the same limits. All of it is pure
 * lookup and arithmetic with no shared mutable state.
 */
#include "cim_value.h"

#include <limits>

#include "sysinfo/wmi.h"

namespace sysinfo::recorded {

namespace {

struct Named {
    std::string_view name;
    CimType type;
};

constexpr Named TYPES[] = {
    {"string", {CimType::Kind::String}},       {"string[]", {CimType::Kind::Strings}},
    {"boolean", {CimType::Kind::Boolean}},     {"uint8", {CimType::Kind::Unsigned, 8}},
    {"uint16", {CimType::Kind::Unsigned, 16}}, {"uint32", {CimType::Kind::Unsigned, 32}},
    {"uint64", {CimType::Kind::Unsigned, 64}}, {"sint8", {CimType::Kind::Signed, 8}},
    {"sint16", {CimType::Kind::Signed, 16}},   {"sint32", {CimType::Kind::Signed, 32}},
    {"sint64", {CimType::Kind::Signed, 64}},
};

// Ranges the class documentation gives, narrower than the CIM type.
struct Documented {
    std::string_view class_name, property;
    std::int64_t low;
    std::uint64_t high;
    std::string_view what;
};

constexpr Documented DOCUMENTED[] = {
    // Win32_Battery: "Estimate of the percentage of full charge remaining."
    {"Win32_Battery", "EstimatedChargeRemaining", 0, 100, "a percentage"},
};

}  // namespace

// The match is exact and case-sensitive: "uint16" is found, "UInt16" gives nullopt.
std::optional<CimType> cim_type_named(std::string_view name) {
    for (const auto& named : TYPES)
        if (named.name == name) return named.type;
    return std::nullopt;
}

// A documented range replaces the type's range entirely, so it is looked up first. Types that are
// not whole numbers have zero bits and come out as 0 to 0.
WholeRange whole_range(CimType type, std::string_view class_name, std::string_view property) {
    for (const auto& d : DOCUMENTED)
        if (same_name(d.class_name, class_name) && same_name(d.property, property))
            return {d.low, d.high, d.what};
    if (type.kind == CimType::Kind::Signed) {
        // For sint8 this is (1 << 7) - 1 = 127, and the low end is -127 - 1 = -128. Negating
        // before subtracting keeps sint64 clear of overflow, as 2^63 itself does not fit a signed
        // 64-bit number.
        const std::uint64_t high = (std::uint64_t{1} << (type.bits - 1)) - 1;
        return {-static_cast<std::int64_t>(high) - 1, high, {}};
    }
    // Shifting a 64-bit one by 64 is undefined, so uint64 takes its maximum directly; uint16 gives
    // 65536 - 1 = 65535.
    const std::uint64_t high = type.bits >= 64 ? std::numeric_limits<std::uint64_t>::max()
                                               : (std::uint64_t{1} << type.bits) - 1;
    return {0, high, {}};
}

std::string expected_value(std::string_view cim_name, CimType type, const WholeRange& range) {
    const std::string cim(cim_name);
    switch (type.kind) {
        case CimType::Kind::String:
            return "a string or null";
        case CimType::Kind::Strings:
            return "an array of strings (string[]) or null";
        case CimType::Kind::Boolean:
            return "true, false or null (boolean)";
        default:
            break;
    }
    // A documented range adds its reason after the type: "a whole number from 0 to 100 (uint16, a
    // percentage) or null".
    return "a whole number from " + std::to_string(range.low) + " to " +
           std::to_string(range.high) + " (" + cim +
           (range.documented.empty() ? std::string() : ", " + std::string(range.documented)) +
           ") or null";
}

}  // namespace sysinfo::recorded
