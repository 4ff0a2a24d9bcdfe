// What a view reads: the three WMI connections and the operating-system facts.
#pragma once

#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace views {

struct Sources {
    sysinfo::Connection* w = nullptr;          // root\cimv2, always open
    sysinfo::Connection* w_root = nullptr;     // root\wmi, or unset (nullptr)
    sysinfo::Connection* w_storage = nullptr;  // root\Microsoft\Windows\Storage, or unset
    sysinfo::OsFacts* os = nullptr;
};

}  // namespace views
