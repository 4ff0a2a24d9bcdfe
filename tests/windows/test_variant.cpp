// What WMI hands over, VARIANT plus CIM type, as the values the views read.
// windows.h first, the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <oleauto.h>
// clang-format on
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sysinfo/windows/variant.h"

using namespace sysinfo;

namespace {

// A VARIANT that frees what it holds.
struct Owned {
    VARIANT v;
    // VariantInit has to come first: VariantClear goes by the type tag, and a random tag could
    // make it free a random pointer. An Owned must not be copied, or both copies would free the
    // same string or array.
    Owned() { VariantInit(&v); }
    ~Owned() { VariantClear(&v); }
};

// Hands a new string to v, which frees it through VariantClear. The old content is not released,
// so v must be freshly initialised. A null text gives a VT_BSTR holding a null pointer, which by
// convention is an empty string and not VT_NULL.
void set_bstr(VARIANT& v, const wchar_t* text) {
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = text ? SysAllocString(text) : nullptr;
}

// Builds a zero-based array and passes its ownership to v; clearing v then destroys the array and
// its strings. An empty list gives an array of no elements, which the table expects as an empty
// Texts and not as null.
void set_texts(VARIANT& v, const std::vector<const wchar_t*>& items) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(items.size()));
    for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) {
        BSTR b = SysAllocString(items[i]);
        SafeArrayPutElement(array, &i, b);  // copies
        SysFreeString(b);
    }
    V_VT(&v) = VT_ARRAY | VT_BSTR;
    V_ARRAY(&v) = array;
}

// `make` fills an empty VARIANT and `cim` is the type declared for the property. Both are needed,
// since the same VT_I4 may carry a signed or an unsigned number. An expected Value{} is null: the
// input holds nothing usable.
struct Case {
    const char* what;
    std::function<void(VARIANT&)> make;
    CIMTYPE cim;
    Value expected;
};

}  // namespace

TEST(VariantConversion, Table) {
    // The overflow row is one above the largest 64-bit number and must become null instead of
    // wrapping to 0. In the UTF-8 row the literal is split before "fik" because a hex escape
    // swallows every hex digit after it, and f is one.
    const std::vector<Case> cases = {
        {"empty", [](VARIANT& v) { V_VT(&v) = VT_EMPTY; }, CIM_STRING, Value{}},
        {"null", [](VARIANT& v) { V_VT(&v) = VT_NULL; }, CIM_UINT32, Value{}},
        {"true",
         [](VARIANT& v) {
             V_VT(&v) = VT_BOOL;
             V_BOOL(&v) = VARIANT_TRUE;
         },
         CIM_BOOLEAN, true},
        {"false",
         [](VARIANT& v) {
             V_VT(&v) = VT_BOOL;
             V_BOOL(&v) = VARIANT_FALSE;
         },
         CIM_BOOLEAN, false},
        // AdapterRAM: a uint32 in a VT_I4.
        {"uint32 in I4",
         [](VARIANT& v) {
             V_VT(&v) = VT_I4;
             // The bits are 0xFFF00000. Read as unsigned they give 4294967296 - 1048576 =
             // 4293918720; widening the signed number straight to 64 bits would give a far larger
             // one.
             V_I4(&v) = -1048576;
         },
         CIM_UINT32, std::uint64_t{4293918720u}},
        {"uint32 max in I4",
         [](VARIANT& v) {
             V_VT(&v) = VT_I4;
             V_I4(&v) = -1;
         },
         CIM_UINT32, std::uint64_t{4294967295u}},
        {"uint16 in I4",
         [](VARIANT& v) {
             V_VT(&v) = VT_I4;
             V_I4(&v) = 65535;
         },
         CIM_UINT16, std::uint64_t{65535}},
        {"uint8 in UI1",
         [](VARIANT& v) {
             V_VT(&v) = VT_UI1;
             V_UI1(&v) = 200;
         },
         CIM_UINT8, std::uint64_t{200}},
        {"sint32",
         [](VARIANT& v) {
             V_VT(&v) = VT_I4;
             // The counterpart of the uint32 rows: the same VT_I4, but a signed CIM type keeps the
             // minus sign.
             V_I4(&v) = -5;
         },
         CIM_SINT32, std::int64_t{-5}},
        {"sint8 in I2",
         [](VARIANT& v) {
             V_VT(&v) = VT_I2;
             V_I2(&v) = -3;
         },
         CIM_SINT8, std::int64_t{-3}},
        {"I4 of unknown CIM type",
         [](VARIANT& v) {
             V_VT(&v) = VT_I4;
             // Without a CIM type the VARIANT's own type settles the sign: VT_I4 stays signed
             // here, VT_UI4 unsigned in the next row.
             V_I4(&v) = -7;
         },
         CIM_EMPTY, std::int64_t{-7}},
        {"UI4 of unknown CIM type",
         [](VARIANT& v) {
             V_VT(&v) = VT_UI4;
             // Above 2147483647, so reading it as a signed 32-bit number would turn it negative.
             V_UI4(&v) = 4000000000u;
         },
         CIM_EMPTY, std::uint64_t{4000000000u}},
        // Size, TotalPhysicalMemory: 64-bit values come as decimal text.
        {"uint64 digits", [](VARIANT& v) { set_bstr(v, L"2000398934016"); }, CIM_UINT64,
         std::uint64_t{2000398934016ull}},
        {"uint64 max digits", [](VARIANT& v) { set_bstr(v, L"18446744073709551615"); }, CIM_UINT64,
         std::uint64_t{18446744073709551615ull}},
        {"uint64 overflow", [](VARIANT& v) { set_bstr(v, L"18446744073709551616"); }, CIM_UINT64,
         Value{}},
        {"uint64 negative", [](VARIANT& v) { set_bstr(v, L"-1"); }, CIM_UINT64, Value{}},
        {"uint64 junk", [](VARIANT& v) { set_bstr(v, L"12 GB"); }, CIM_UINT64, Value{}},
        {"uint64 empty", [](VARIANT& v) { set_bstr(v, L""); }, CIM_UINT64, Value{}},
        {"sint64 digits", [](VARIANT& v) { set_bstr(v, L"-42"); }, CIM_SINT64, std::int64_t{-42}},
        {"text", [](VARIANT& v) { set_bstr(v, L"Intel(R) Core(TM) i7"); }, CIM_STRING,
         std::string("Intel(R) Core(TM) i7")},
        {"text to UTF-8", [](VARIANT& v) { set_bstr(v, L"Gr\u00e4fik \u2022 \U0001F4BB"); },
         CIM_STRING,
         std::string("Gr\xC3\xA4"
                     "fik \xE2\x80\xA2 \xF0\x9F\x92\xBB")},
        {"null BSTR", [](VARIANT& v) { set_bstr(v, nullptr); }, CIM_STRING, std::string()},
        {"digits of a string type stay text", [](VARIANT& v) { set_bstr(v, L"0"); }, CIM_STRING,
         std::string("0")},
        {"text list",
         [](VARIANT& v) {
             set_texts(v, {L"192.168.1.5", L"fe80::1"});
         },
         CIM_STRING | CIM_FLAG_ARRAY, Texts{"192.168.1.5", "fe80::1"}},
        {"empty text list", [](VARIANT& v) { set_texts(v, {}); }, CIM_STRING | CIM_FLAG_ARRAY,
         Texts{}},
        {"double is unusable",
         [](VARIANT& v) {
             V_VT(&v) = VT_R8;
             V_R8(&v) = 1.5;
         },
         CIM_REAL64, Value{}},
        {"integer array is unusable",
         [](VARIANT& v) {
             V_VT(&v) = VT_ARRAY | VT_I4;
             // A real array, so that the element type is what rules it out; clearing v destroys
             // it.
             V_ARRAY(&v) = SafeArrayCreateVector(VT_I4, 0, 2);
         },
         CIM_UINT16 | CIM_FLAG_ARRAY, Value{}},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so each row starts from an empty VARIANT and is freed before
        // the next.
        Owned o;
        c.make(o.v);
        Value got = from_variant(o.v, c.cim);
        // Compares which alternative is held, apart from the value: 200 as std::int64_t fails here
        // where std::uint64_t is expected.
        EXPECT_EQ(got.index(), c.expected.index()) << c.what << ": " << describe(got);
        EXPECT_TRUE(values_equal(got, c.expected))
            << c.what << ": got " << describe(got) << ", expected " << describe(c.expected);
    }
}

TEST(VariantConversion, Utf8RoundTrip) {
    // Mixes backslashes with a three-byte and a two-byte UTF-8 character, so a conversion through
    // a legacy code page or one that counts bytes as characters would show.
    const std::string text = "root\\Microsoft\\Windows\\Storage \xE2\x80\xA2 \xC3\xA4";
    EXPECT_EQ(to_utf8(to_wide(text)), text);
    EXPECT_EQ(to_wide(""), L"");
    EXPECT_EQ(to_utf8(L""), "");
}

TEST(VariantConversion, TypeNamesAsTheRecordingWritesThem) {
    // Flags come before the base type, joined by a bar. A type without a name is written as four
    // hex digits, so 0x24 becomes 0x0024.
    const std::vector<std::pair<VARTYPE, std::string>> cases = {
        {VT_BSTR, "VT_BSTR"},
        {VT_I4, "VT_I4"},
        {VT_UI1, "VT_UI1"},
        {VT_BOOL, "VT_BOOL"},
        {VT_NULL, "VT_NULL"},
        {VT_ARRAY | VT_BSTR, "VT_ARRAY|VT_BSTR"},
        {VT_BYREF | VT_I4, "VT_BYREF|VT_I4"},
        {0x24, "0x0024"},  // VT_RECORD has no name here
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(variant_type_name(type), name);
}
