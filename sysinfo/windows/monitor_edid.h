// WMI's WmiMonitorBasicDisplayParams gives the image size in whole centimetres only; the
// monitor's EDID, which Windows keeps under the monitor's device key, states millimetres too
// (sysinfo/edid.h chooses which to show).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/wmi.h"

namespace sysinfo {

// The registry key of a monitor's device, from its WMI InstanceName
// ("DISPLAY\BOE0A81\4&2d0a4b3e&0&UID265988_0" -> "DISPLAY\BOE0A81\4&2d0a4b3e&0&UID265988"):
// the name without its trailing "_N". nullopt for a name that is no display device's.
std::optional<std::string> monitor_device_key(std::string_view instance_name);

// HKLM\SYSTEM\CurrentControlSet\Enum\<key>\Device Parameters, value EDID; nullopt when it
// cannot be read.
std::optional<std::string> registry_edid(std::string_view instance_name);

// The instance with its EDID's millimetres applied where the rule chooses them.
void mend_monitor_size(Instance& monitor, const Value& instance_name);

}  // namespace sysinfo
