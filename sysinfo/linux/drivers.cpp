#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_signed_drivers(const Root&) { return {}; }

}  // namespace sysinfo::lnx
