#include "readers.h"

namespace sysinfo::lnx {

// Not written yet.
Instances read_computer_system(const Root&) { return {}; }
Instances read_bios(const Root&) { return {}; }
Instances read_base_board(const Root&) { return {}; }

}  // namespace sysinfo::lnx
