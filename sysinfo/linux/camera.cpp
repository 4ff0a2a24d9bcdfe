#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_pnp_entities(const Root&) { return {}; }

}  // namespace sysinfo::lnx
