#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_usb_controllers(const Root&) { return {}; }

}  // namespace sysinfo::lnx
