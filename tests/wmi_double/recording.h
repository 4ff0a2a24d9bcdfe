// A recorded Windows machine as the double serves it: namespaces, classes, instances, and each
// property with its CIM type and the VARIANT type Windows delivers it in. Read from the
// report's recording (schema 2, docs/report-json.md, member "wmi").
#pragma once

// clang-format off
#include <windows.h>
#include <wbemcli.h>
// clang-format on

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wmi_double {

// A WBEMSTATUS error as the HRESULT it is.
constexpr HRESULT wbem(WBEMSTATUS status) { return static_cast<HRESULT>(status); }

// One property of one instance. `absent`: the class does not have it (Get gives
// wbem(WBEM_E_NOT_FOUND)). Otherwise `value` is what the VARIANT of type `vt` carries.
struct Property {
    std::string name;
    bool absent = false;
    CIMTYPE cim = CIM_EMPTY;
    VARTYPE vt = VT_NULL;
    nlohmann::json value;
};

struct Instance {
    std::vector<Property> properties;
    const Property* find(std::string_view name) const;
};

// A recorded failure: the HRESULT, and for a query that fails while its results are read,
// how many instances come before the failure.
struct Fault {
    HRESULT code = wbem(WBEM_E_FAILED);
    std::optional<std::size_t> after;
};

struct Filter {
    std::string property;
    CIMTYPE cim = CIM_EMPTY;
    nlohmann::json value;
};

// A property the class has, with its CIM type.
struct Column {
    std::string name;
    CIMTYPE cim = CIM_EMPTY;
};

struct Class {
    std::string name;
    std::vector<Column> columns;  // what the class has, absent properties left out
    std::vector<Instance> instances;
    std::optional<Filter> filter;  // the instances are those this equality selected
    std::optional<Fault> error;
    const Column* column(std::string_view name) const;
};

struct Namespace {
    std::string name;  // "root\cimv2"
    std::optional<Fault> error;
    std::vector<Class> classes;
    const Class* find(std::string_view class_name) const;
};

struct Recording {
    std::vector<Namespace> namespaces;
    const Namespace* find(std::string_view name) const;
};

// Parses a recording; throws std::runtime_error naming the first thing that is wrong.
Recording parse_recording(std::string_view text);

// Reads and parses the file (at most 64 MiB); throws std::runtime_error.
Recording load_recording(const std::wstring& path);

// ASCII case-insensitive equality, as WMI compares names.
bool same_name(std::string_view a, std::string_view b);

// The VARIANT of a recorded value, freshly allocated (the caller clears it).
HRESULT to_variant(const Property& property, VARIANT* out);

std::wstring widen(std::string_view utf8);
std::string narrow(const wchar_t* wide);

}  // namespace wmi_double
