#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_batteries(const Root&) { return {}; }

}  // namespace sysinfo::lnx
