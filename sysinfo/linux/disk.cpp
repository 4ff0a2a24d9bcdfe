#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_physical_disks(const Root&) { return {}; }

}  // namespace sysinfo::lnx
