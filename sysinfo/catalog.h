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
};

// In the order of the namespaces (default, root\wmi, storage), classes in reading order.
const std::vector<CatalogEntry>& catalog();

// The namespaces of the catalog, each once, in catalog order.
std::vector<std::string_view> catalog_namespaces();

}  // namespace sysinfo
