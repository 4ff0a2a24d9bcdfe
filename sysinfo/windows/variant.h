// Turns what WMI hands over (a VARIANT plus the property's CIM type) into a Value, and the
// UTF-16 <-> UTF-8 conversions the client needs.
#pragma once

// windows.h first, the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <wbemcli.h>
// clang-format on

#include <string>
#include <string_view>

#include "sysinfo/wmi.h"

namespace sysinfo {

// VT_NULL/VT_EMPTY -> null; VT_BOOL -> bool; integers -> whole numbers, signed or unsigned
// and of the width the CIM type says (WMI puts a uint32 into VT_I4); VT_BSTR digits of a
// 64-bit CIM type -> whole number; other VT_BSTR -> UTF-8 text; a one-dimensional array of
// VT_BSTR -> list of texts. Anything else -> null.
Value from_variant(const VARIANT& variant, CIMTYPE cim_type);

// The VARIANT type's name as the recording writes it: "VT_I4", "VT_ARRAY|VT_BSTR"; a type
// without a name as its number, "0x0024".
std::string variant_type_name(VARTYPE type);

std::string to_utf8(std::wstring_view text);
std::wstring to_wide(std::string_view text);

}  // namespace sysinfo
