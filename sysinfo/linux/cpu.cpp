#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_processors(const Root&) { return {}; }

}  // namespace sysinfo::lnx
