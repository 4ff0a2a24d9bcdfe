#include "variant_names.h"

namespace sysinfo {

namespace {

struct Named {
    unsigned type;
    std::string_view name;
};

// The numbers are the VARENUM values of the Windows headers.
constexpr Named NAMES[] = {
    {0, "VT_EMPTY"},  {1, "VT_NULL"},  {2, "VT_I2"},       {3, "VT_I4"},       {4, "VT_R4"},
    {5, "VT_R8"},     {6, "VT_CY"},    {7, "VT_DATE"},     {8, "VT_BSTR"},     {9, "VT_DISPATCH"},
    {10, "VT_ERROR"}, {11, "VT_BOOL"}, {12, "VT_VARIANT"}, {13, "VT_UNKNOWN"}, {14, "VT_DECIMAL"},
    {16, "VT_I1"},    {17, "VT_UI1"},  {18, "VT_UI2"},     {19, "VT_UI4"},     {20, "VT_I8"},
    {21, "VT_UI8"},   {22, "VT_INT"},  {23, "VT_UINT"},
};

int upper_hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string_view> variant_base_name(unsigned type) {
    for (const auto& named : NAMES)
        if (named.type == type) return named.name;
    return std::nullopt;
}

bool is_variant_type_name(std::string_view name) {
    for (std::string_view prefix : {"VT_BYREF|", "VT_ARRAY|"})
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    for (const auto& named : NAMES)
        if (named.name == name) return true;
    if (name.size() != 6 || !name.starts_with("0x")) return false;
    unsigned type = 0;
    for (char c : name.substr(2)) {
        const int digit = upper_hex_digit(c);
        if (digit < 0) return false;
        type = type * 16 + static_cast<unsigned>(digit);
    }
    return type <= 0xFFF && !variant_base_name(type);
}

}  // namespace sysinfo
