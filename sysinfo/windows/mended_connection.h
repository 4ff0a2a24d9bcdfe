// The one correction the Windows answers need, as its own step over the COM client: a
// Win32_VideoController read with AdapterRAM is also read with PNPDeviceID, and an AdapterRAM
// stuck at the uint32's ceiling takes the registry's 64-bit size (adapter_memory.h).
#pragma once

#include <memory>

#include "sysinfo/wmi.h"

namespace sysinfo {

std::unique_ptr<Connection> with_mended_adapter_memory(std::unique_ptr<Connection> connection);

}  // namespace sysinfo
