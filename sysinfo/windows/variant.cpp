/*
 * Converts the VARIANTs that WMI returns into Values, names their types, and converts text between
 * UTF-16 and UTF-8. from_variant picks the path by the VARIANT's type: integers go through
 * variant_integer and integer_value, texts through bstr_utf8 or digits_value, and string arrays
 * through text_list. The CIM type settles an integer's width and sign, and whether a text is
 * really a 64-bit number. A type or content with no conversion becomes an empty Value.
 */
#include "variant.h"

#include <oleauto.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "sysinfo/variant_names.h"

namespace sysinfo {

// The prefixes are written in the order that is_variant_type_name accepts. 0x2008 has the VT_ARRAY
// bit and base 8, so it gives "VT_ARRAY|VT_BSTR".
std::string variant_type_name(VARTYPE type) {
    std::string prefix;
    if (type & VT_BYREF) prefix += "VT_BYREF|";
    if (type & VT_ARRAY) prefix += "VT_ARRAY|";
    const VARTYPE base = type & VT_TYPEMASK;
    if (auto name = variant_base_name(base)) return prefix + std::string(*name);
    char number[16];
    std::snprintf(number, sizeof(number), "0x%04X", static_cast<unsigned>(base));
    return prefix + number;
}

std::string to_utf8(std::wstring_view text) {
    // An empty text returns early because the Windows call treats a length of 0 as an error.
    if (text.empty()) return {};
    // The first call only measures. With an explicit length no terminator is counted or written,
    // so size is exactly the length of the result in bytes; a failed call gives 0 and so an empty
    // string.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    return out;
}

std::wstring to_wide(std::string_view text) {
    if (text.empty()) return {};
    int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size);
    return out;
}

namespace {

std::string bstr_utf8(BSTR text) {
    // A null BSTR is the empty string by COM convention.
    return text ? to_utf8(std::wstring_view(text, SysStringLen(text))) : std::string();
}

// The integer a VARIANT holds, widened, or nothing when it holds no integer.
std::optional<std::int64_t> variant_integer(const VARIANT& v) {
    switch (V_VT(&v)) {
        case VT_I1:
            return V_I1(&v);
        case VT_UI1:
            return V_UI1(&v);
        case VT_I2:
            return V_I2(&v);
        case VT_UI2:
            return V_UI2(&v);
        case VT_I4:
            return V_I4(&v);
        case VT_UI4:
            return V_UI4(&v);
        case VT_INT:
            return V_INT(&v);
        case VT_UINT:
            return V_UINT(&v);
        case VT_I8:
            return V_I8(&v);
        case VT_UI8:
            // Values above the signed maximum turn negative here with their bits kept;
            // integer_value casts them back for an unsigned 64-bit type.
            return static_cast<std::int64_t>(V_UI8(&v));
        default:
            return std::nullopt;
    }
}

bool variant_is_unsigned(VARTYPE vt) {
    return vt == VT_UI1 || vt == VT_UI2 || vt == VT_UI4 || vt == VT_UINT || vt == VT_UI8;
}

// WMI widens small CIM types into a larger VARIANT (uint16 and uint32 both come as VT_I4):
// the CIM type tells how many bits are meant and whether they are signed.
Value integer_value(std::int64_t raw, VARTYPE vt, CIMTYPE cim) {
    switch (cim) {
        case CIM_UINT8:
            return std::uint64_t{static_cast<std::uint8_t>(raw)};
        case CIM_UINT16:
            return std::uint64_t{static_cast<std::uint16_t>(raw)};
        case CIM_UINT32:
            // A uint32 of 4293918720 arrives in a VT_I4 as -1048576; the cast keeps the low 32
            // bits and restores 4293918720.
            return std::uint64_t{static_cast<std::uint32_t>(raw)};
        case CIM_UINT64:
            return static_cast<std::uint64_t>(raw);
        case CIM_SINT8:
            return std::int64_t{static_cast<std::int8_t>(raw)};
        case CIM_SINT16:
            return std::int64_t{static_cast<std::int16_t>(raw)};
        case CIM_SINT32:
            return std::int64_t{static_cast<std::int32_t>(raw)};
        case CIM_SINT64:
            return raw;
        default:
            // With no integer CIM type to go by, the VARIANT's own type decides the sign.
            if (variant_is_unsigned(vt)) return static_cast<std::uint64_t>(raw);
            return raw;
    }
}

// 64-bit CIM values travel as decimal text. Anything but plain digits is unusable.
Value digits_value(BSTR text, bool is_signed) {
    std::string s = bstr_utf8(text);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (is_signed) {
        std::int64_t n = 0;
        auto [ptr, ec] = std::from_chars(begin, end, n);
        // The whole text must be used up: "12 " stops before the space, and a number too large
        // sets ec, so both give null.
        if (s.empty() || ec != std::errc() || ptr != end) return {};
        return n;
    }
    std::uint64_t n = 0;
    auto [ptr, ec] = std::from_chars(begin, end, n);
    if (s.empty() || s.front() == '-' || ec != std::errc() || ptr != end) return {};
    return n;
}

Value text_list(SAFEARRAY* array) {
    if (!array || SafeArrayGetDim(array) != 1) return {};
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return {};
    Texts out;
    BSTR* items = nullptr;
    // An array with no elements is an empty list, not null.
    if (upper < lower) return out;
    if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)))) return {};
    // The data pointer starts at the first element whatever the lower bound is, so the index runs
    // from 0: bounds 1 to 3 read items 0 to 2.
    for (LONG i = 0; i <= upper - lower; ++i) out.push_back(bstr_utf8(items[i]));
    SafeArrayUnaccessData(array);
    return out;
}

}  // namespace

Value from_variant(const VARIANT& variant, CIMTYPE cim_type) {
    const VARTYPE vt = V_VT(&variant);
    const CIMTYPE element = cim_type & ~CIM_FLAG_ARRAY;
    if (vt == VT_EMPTY || vt == VT_NULL) return {};
    // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
    if (vt == VT_BOOL) return V_BOOL(&variant) != VARIANT_FALSE;
    if (auto raw = variant_integer(variant)) return integer_value(*raw, vt, element);
    if (vt == VT_BSTR) {
        if (element == CIM_UINT64) return digits_value(V_BSTR(&variant), false);
        if (element == CIM_SINT64) return digits_value(V_BSTR(&variant), true);
        return bstr_utf8(V_BSTR(&variant));
    }
    if (vt == (VT_ARRAY | VT_BSTR)) return text_list(V_ARRAY(&variant));
    return {};
}

}  // namespace sysinfo
