#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_network_adapters(const Root&) { return {}; }
Instances read_network_configurations(const Root&) { return {}; }

}  // namespace sysinfo::lnx
