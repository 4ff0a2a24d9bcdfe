#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_monitor_params(const Root&) { return {}; }

}  // namespace sysinfo::lnx
