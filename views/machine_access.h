// The machine as a view reaches it: the three WMI connections and the operating-system facts,
// borrowed from whoever opened them (a window's controller, the report).
#pragma once

#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace views {

struct MachineAccess {
    sysinfo::Connection* w = nullptr;          // root\cimv2, always open
    sysinfo::Connection* w_root = nullptr;     // root\wmi, or unset (nullptr)
    sysinfo::Connection* w_storage = nullptr;  // root\Microsoft\Windows\Storage, or unset
    sysinfo::OsFacts* os = nullptr;
};

}  // namespace views
