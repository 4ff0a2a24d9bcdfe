// The names of VARIANT types as the Windows client records them ("VT_I4", "VT_ARRAY|VT_BSTR"),
// here so that a recording read on any platform can tell a name the client gives.
#pragma once

#include <optional>
#include <string_view>

namespace sysinfo {

// The name of a base type (VT_TYPEMASK's part): 8 is "VT_BSTR"; none for a number unnamed.
std::optional<std::string_view> variant_base_name(unsigned type);

// A name the client gives: "VT_BYREF|" and "VT_ARRAY|" (in that order, each at most once)
// before a base type's name, or before "0x" and four upper-case hex digits of one unnamed.
bool is_variant_type_name(std::string_view name);

}  // namespace sysinfo
