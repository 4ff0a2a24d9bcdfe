#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_video_controllers(const Root&) { return {}; }

}  // namespace sysinfo::lnx
