// The corrections the Windows answers need, as their own step over the COM client: a
// Win32_VideoController read with AdapterRAM is also read with PNPDeviceID, and an AdapterRAM
// stuck at the uint32's ceiling takes the registry's 64-bit size (adapter_memory.h); a
// WmiMonitorBasicDisplayParams read with its image sizes is also read with InstanceName, and
// takes the millimetres of the monitor's EDID where they apply (monitor_edid.h).
#pragma once

#include <memory>

#include "sysinfo/wmi.h"

namespace sysinfo {

std::unique_ptr<Connection> with_mended_adapter_memory(std::unique_ptr<Connection> connection);

}  // namespace sysinfo
