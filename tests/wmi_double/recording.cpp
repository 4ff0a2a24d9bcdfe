/*
 * Builds a Recording from JSON text and hands its values out as VARIANTs. load_recording reads the
 * file and passes the bytes to parse_recording, which descends through namespaces, classes,
 * instances and properties. The parse helpers carry a `where` path down with them, and bad throws
 * with it at the first fault, so no half-read recording is returned. to_variant reads values
 * without checking them again: it depends on parse_property having matched value, CIM type and
 * VARIANT type. The find methods return pointers into the vectors, which hold only while the
 * Recording stays in place unchanged.
 */
#include "recording.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace wmi_double {

using nlohmann::json;

bool same_name(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes must be compared first, since std::equal takes its length from `a` alone and would
    // run past a shorter `b`. Bytes outside A to Z are compared as they are.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// A property recorded as absent is found too, so the caller has to look at `absent` before using
// the rest.
const Property* Instance::find(std::string_view name) const {
    for (const auto& p : properties)
        if (same_name(p.name, name)) return &p;
    return nullptr;
}

const Column* Class::column(std::string_view column_name) const {
    for (const auto& c : columns)
        if (same_name(c.name, column_name)) return &c;
    return nullptr;
}

const Class* Namespace::find(std::string_view class_name) const {
    for (const auto& c : classes)
        if (same_name(c.name, class_name)) return &c;
    return nullptr;
}

const Namespace* Recording::find(std::string_view name) const {
    // "\\.\root\cimv2" and "//./root/cimv2" name the local machine's "root\cimv2".
    std::string wanted(name);
    // Slashes are turned first so that one prefix test serves both spellings: "//./root/cimv2"
    // becomes "\\.\root\cimv2", and dropping four characters leaves "root\cimv2".
    std::replace(wanted.begin(), wanted.end(), '/', '\\');
    if (wanted.rfind("\\\\.\\", 0) == 0) wanted.erase(0, 4);
    for (const auto& n : namespaces)
        if (same_name(n.name, wanted)) return &n;
    return nullptr;
}

namespace {

[[noreturn]] void bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

struct CimName {
    const char* name;
    CIMTYPE cim;
    VARTYPE vt;  // the VARIANT type Windows delivers a non-null value in
};

// The VARIANT of each CIM type, as IWbemClassObject::Get hands it over.
constexpr CimName CIM_TYPES[] = {
    {"string", CIM_STRING, VT_BSTR},
    {"boolean", CIM_BOOLEAN, VT_BOOL},
    {"uint8", CIM_UINT8, VT_UI1},
    {"sint8", CIM_SINT8, VT_I2},
    {"uint16", CIM_UINT16, VT_I4},
    {"sint16", CIM_SINT16, VT_I2},
    {"uint32", CIM_UINT32, VT_I4},
    {"sint32", CIM_SINT32, VT_I4},
    {"uint64", CIM_UINT64, VT_BSTR},
    {"sint64", CIM_SINT64, VT_BSTR},
    {"datetime", CIM_DATETIME, VT_BSTR},
    {"string[]", CIM_STRING | CIM_FLAG_ARRAY, VT_ARRAY | VT_BSTR},
};

// The reference points into the static table, so it may be kept. A missing "cim" arrives as null
// and is refused by the first test.
const CimName& cim_type(const json& j, const std::string& where) {
    if (!j.is_string()) bad(where, "\"cim\" must be a CIM type name");
    for (const auto& t : CIM_TYPES)
        if (j.get<std::string>() == t.name) return t;
    bad(where, "unknown CIM type \"" + j.get<std::string>() + "\"");
}

VARTYPE variant_type(const json& j, const std::string& where) {
    if (!j.is_string()) bad(where, "\"variant\" must be a VARIANT type name");
    const std::string name = j.get<std::string>();
    if (name == "VT_NULL") return VT_NULL;
    if (name == "VT_BSTR") return VT_BSTR;
    if (name == "VT_BOOL") return VT_BOOL;
    if (name == "VT_UI1") return VT_UI1;
    if (name == "VT_I2") return VT_I2;
    if (name == "VT_I4") return VT_I4;
    if (name == "VT_ARRAY|VT_BSTR") return VT_ARRAY | VT_BSTR;
    bad(where, "unknown VARIANT type \"" + name + "\"");
}

// The JSON parser stores whole numbers from 0 up as unsigned and negative ones as signed. The
// unsigned branch tests only the upper bound, which holds as long as `low` is not above 0 and
// `high` is not negative. With the sint8 bounds, 200 fails against 127 and -129 against -128; a
// number written as 5.0 is no integer and fails too.
bool in_range(const json& v, std::int64_t low, std::int64_t high) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
    if (v.is_number_integer()) return v.get<std::int64_t>() >= low && v.get<std::int64_t>() <= high;
    return false;
}

// The value must be one the CIM type can hold.
void check_value(const json& v, CIMTYPE cim, const std::string& where) {
    // Stays false for null and for a CIM type without a case, so a type added to CIM_TYPES needs
    // one here.
    bool ok = false;
    switch (cim) {
        case CIM_STRING:
        case CIM_DATETIME:
            ok = v.is_string();
            break;
        case CIM_BOOLEAN:
            ok = v.is_boolean();
            break;
        case CIM_UINT8:
            ok = in_range(v, 0, 0xFF);
            break;
        case CIM_SINT8:
            ok = in_range(v, -0x80, 0x7F);
            break;
        case CIM_UINT16:
            ok = in_range(v, 0, 0xFFFF);
            break;
        case CIM_SINT16:
            ok = in_range(v, -0x8000, 0x7FFF);
            break;
        case CIM_UINT32:
            ok = in_range(v, 0, 0xFFFFFFFFLL);
            break;
        case CIM_SINT32:
            ok = in_range(v, INT32_MIN, INT32_MAX);
            break;
        case CIM_UINT64:
            ok = v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0);
            break;
        case CIM_SINT64:
            ok = v.is_number_integer();
            break;
        case CIM_STRING | CIM_FLAG_ARRAY:
            // An empty array passes, since all_of is true for no elements.
            ok = v.is_array() &&
                 std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); });
            break;
        default:
            break;
    }
    if (!ok) bad(where, "the value " + v.dump() + " does not fit its CIM type");
}

Property parse_property(const std::string& name, const json& j, const std::string& where) {
    if (!j.is_object()) bad(where, "a property must be an object");
    Property p;
    p.name = name;
    // Comes before the type checks because an absent property needs neither "cim" nor "variant".
    if (j.value("absent", false)) {
        p.absent = true;
        return p;
    }
    const CimName& type = cim_type(j.value("cim", json()), where);
    p.cim = type.cim;
    p.vt = variant_type(j.value("variant", json()), where);
    p.value = j.value("value", json());
    // A null keeps its CIM type, from which parse_class can still learn the column's type.
    if (p.vt == VT_NULL) {
        if (!p.value.is_null()) bad(where, "VT_NULL with a value");
        return p;
    }
    // A uint64 must be recorded as VT_BSTR, for example; VT_I4 is refused. to_variant chooses its
    // conversion by `vt` alone, so a mismatch would make it read the value as the wrong type.
    if (p.vt != type.vt)
        bad(where, "Windows does not deliver a " + std::string(type.name) + " in this VARIANT");
    check_value(p.value, p.cim, where);
    return p;
}

Fault parse_fault(const json& j, const std::string& where) {
    if (!j.is_object()) bad(where, "\"error\" must be an object");
    Fault f;
    // A missing or null code leaves the default, WBEM_E_FAILED.
    const json code = j.value("code", json());
    if (code.is_string()) {
        const std::string text = code.get<std::string>();
        unsigned long n = 0;
        char rest = 0;
        // Exactly one conversion means hex digits with nothing behind them. "0x80041003" gives 1,
        // while "0x80041003z" or a ninth digit also fills `rest` and gives 2.
        if (std::sscanf(text.c_str(), "0x%8lx%c", &n, &rest) != 1)
            bad(where, "the code is not 0xXXXXXXXX");
        f.code = static_cast<HRESULT>(n);
    } else if (!code.is_null()) {
        bad(where, "the code must be a text or null");
    }
    if (j.contains("after")) {
        if (!j["after"].is_number_unsigned()) bad(where, "\"after\" must be a count");
        f.after = j["after"].get<std::size_t>();
    }
    return f;
}

Class parse_class(const std::string& name, const json& j, const std::string& where) {
    if (!j.is_object()) bad(where, "a class must be an object");
    Class c;
    c.name = name;
    const json properties = j.value("properties", json::array());
    const json instances = j.value("instances", json::array());
    if (!properties.is_array() || !instances.is_array())
        bad(where, "properties and instances must be arrays");
    std::vector<std::string> names;
    for (const auto& n : properties) {
        if (!n.is_string()) bad(where, "a property name must be a text");
        names.push_back(n.get<std::string>());
    }
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const std::string at = where + ".instances[" + std::to_string(i) + "]";
        if (!instances[i].is_object()) bad(at, "an instance must be an object");
        Instance instance;
        for (const auto& [key, value] : instances[i].items()) {
            // An unlisted property would get no column below, as columns are made from `names`.
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& n) { return same_name(n, key); }))
                bad(at, key + " is not in the class's properties");
            instance.properties.push_back(parse_property(key, value, at + "." + key));
        }
        c.instances.push_back(std::move(instance));
    }
    // The class has what it lists, except what an instance records as absent. The type of a
    // property comes from the instances that carry it.
    for (const auto& n : names) {
        // The first instance that carries the property sets the type; with no such instance it
        // stays CIM_EMPTY. One absent record is enough to leave the column out for the whole
        // class.
        Column column{n, CIM_EMPTY};
        bool absent = false;
        for (const auto& instance : c.instances) {
            const Property* p = instance.find(n);
            if (p && p->absent) absent = true;
            if (p && !p->absent && column.cim == CIM_EMPTY) column.cim = p->cim;
        }
        if (!absent) c.columns.push_back(column);
    }
    if (j.contains("filter")) {
        const json& f = j["filter"];
        if (!f.is_object() || !f.value("property", json()).is_string())
            bad(where, "a filter needs a property");
        Filter filter;
        filter.property = f["property"].get<std::string>();
        filter.cim = cim_type(f.value("cim", json()), where + ".filter").cim;
        filter.value = f.value("value", json());
        check_value(filter.value, filter.cim, where + ".filter");
        // The filter may name a property the class does not list. Adding its column needs the
        // columns above to be complete, or it could come twice.
        if (!c.column(filter.property)) c.columns.push_back(Column{filter.property, filter.cim});
        c.filter = std::move(filter);
    }
    if (j.contains("error")) {
        c.error = parse_fault(j["error"], where + ".error");
        if (c.error->after ? *c.error->after > c.instances.size() : !c.instances.empty())
            bad(where, "a failed query has no instances beyond those before its failure");
    }
    return c;
}

}  // namespace

Recording parse_recording(std::string_view text) {
    const json root = json::parse(text.begin(), text.end());  // throws on bad JSON
    // A missing version reads as 0 and is refused like a wrong one.
    if (!root.is_object() || root.value("schema_version", 0) != 2)
        bad("recording", "not a schema 2 recording");
    const json wmi = root.value("wmi", json());
    if (!wmi.is_object()) bad("recording", "no \"wmi\" member");
    Recording r;
    // The key serves only for error paths; lookups go by the full name in "namespace".
    for (const auto& [key, value] : wmi.items()) {
        const std::string where = "wmi." + key;
        if (!value.is_object() || !value.value("namespace", json()).is_string())
            bad(where, "a namespace needs its full name");
        Namespace n;
        n.name = value["namespace"].get<std::string>();
        if (value.contains("error")) n.error = parse_fault(value["error"], where + ".error");
        const json classes = value.value("classes", json::object());
        if (!classes.is_object()) bad(where, "\"classes\" must be an object");
        for (const auto& [name, c] : classes.items())
            n.classes.push_back(parse_class(name, c, where + "." + name));
        r.namespaces.push_back(std::move(n));
    }
    return r;
}

Recording load_recording(const std::wstring& path) {
    constexpr DWORD LIMIT = 64u << 20;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) bad(narrow(path.c_str()), "cannot be opened");
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // End of file is a successful read of 0 bytes, which leaves `ok` true; a failed read leaves it
    // false.
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &got, nullptr)) && got > 0) {
        // Tested before the append, so `text` never exceeds the limit; exactly 64 MiB still
        // passes.
        if (text.size() + got > LIMIT) {
            ok = false;
            break;
        }
        text.append(buffer, got);
    }
    // Closed before `ok` is tested, because bad throws and would skip it.
    CloseHandle(file);
    if (!ok) bad(narrow(path.c_str()), "cannot be read, or is larger than 64 MiB");
    return parse_recording(text);
}

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The first call only measures. The explicit length means no terminator is counted, and a
    // result of 0 gives an empty text.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                            size);
    return out;
}

std::string narrow(const wchar_t* wide) {
    if (!wide || !*wide) return {};
    // The length -1 includes the terminator: "ab" gives 3, and the resize cuts it to 2. A failure
    // gives 0, which is raised to 1 so that the resize ends at 0 instead of wrapping round.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);  // the terminator
    return out;
}

namespace {

BSTR bstr(std::string_view utf8) {
    const std::wstring wide = widen(utf8);
    // The length is passed so that a null character inside the text does not cut it short. The
    // caller owns the BSTR.
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

HRESULT to_variant(const Property& p, VARIANT* out) {
    // Overwrites `out` without freeing what it held, so a VARIANT in use must be cleared before
    // the call.
    VariantInit(out);
    switch (p.vt) {
        case VT_NULL:
            V_VT(out) = VT_NULL;
            return S_OK;
        case VT_BOOL:
            V_VT(out) = VT_BOOL;
            // VARIANT_TRUE is -1, not 1.
            V_BOOL(out) = p.value.get<bool>() ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        case VT_UI1:
            V_VT(out) = VT_UI1;
            V_UI1(out) = static_cast<BYTE>(p.value.get<std::uint64_t>());
            return S_OK;
        case VT_I2:
            V_VT(out) = VT_I2;
            V_I2(out) = static_cast<SHORT>(p.value.get<std::int64_t>());
            return S_OK;
        case VT_I4:
            // A uint32 above 2^31 travels as the negative number of the same bits.
            V_VT(out) = VT_I4;
            // One cast serves both signs: 4294967295 becomes -1, and a sint32 of -5 goes through
            // 4294967291 and is -5 again. A uint16 keeps its value.
            V_I4(out) = static_cast<LONG>(static_cast<std::uint32_t>(p.value.get<std::int64_t>()));
            return S_OK;
        case VT_BSTR: {
            // 64-bit numbers travel as decimal text.
            const std::string text =
                p.value.is_string() ? p.value.get<std::string>() : p.value.dump();
            V_VT(out) = VT_BSTR;
            V_BSTR(out) = bstr(text);
            return V_BSTR(out) ? S_OK : E_OUTOFMEMORY;
        }
        case VT_ARRAY | VT_BSTR: {
            SAFEARRAY* array =
                SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(p.value.size()));
            // `out` is still VT_EMPTY here, since the type is set only once the array is filled.
            if (!array) return E_OUTOFMEMORY;
            for (LONG i = 0; i < static_cast<LONG>(p.value.size()); ++i) {
                BSTR item = bstr(p.value[static_cast<std::size_t>(i)].get<std::string>());
                SafeArrayPutElement(array, &i, item);  // copies the string
                SysFreeString(item);
            }
            V_VT(out) = VT_ARRAY | VT_BSTR;
            V_ARRAY(out) = array;
            return S_OK;
        }
        default:
            return wbem(WBEM_E_TYPE_MISMATCH);
    }
}

}  // namespace wmi_double
