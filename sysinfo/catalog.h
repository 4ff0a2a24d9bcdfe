// Every namespace, class and property the four views read, with the one filter they use.
// The dump tool walks it; tests check each platform answers it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wmi.h"

namespace sysinfo {

struct CatalogEntry {
    std::string_view name_space;
    std::string_view class_name;
    std::vector<std::string> properties;
    std::optional<Filter> filter;
    // Each property's CIM type as Microsoft documents it for the class ("uint32", "string[]"),
    // in the order of `properties`; then the filter property's.
    std::vector<std::string_view> cim_types;
    std::string_view filter_cim_type = {};
};

// The documented CIM type of a property the catalog lists for the class (the filter's too),
// or "" for one it does not list. Names compare without case, as in WMI.
std::string_view cim_type(std::string_view class_name, std::string_view property);

// In the order of the namespaces (default, root\wmi, storage), classes in reading order.
const std::vector<CatalogEntry>& catalog();

// The namespaces of the catalog, each once, in catalog order.
std::vector<std::string_view> catalog_namespaces();

}  // namespace sysinfo
