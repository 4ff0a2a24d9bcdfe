#pragma once

#include <memory>
#include <string_view>

#include "sysfs.h"
#include "sysinfo/wmi.h"

namespace sysinfo::lnx {

// A namespace answered from the files under `root`. Throws WmiError for a namespace this
// layer does not serve.
std::unique_ptr<Connection> connect_at(std::string_view name_space, const Root& root);

}  // namespace sysinfo::lnx
