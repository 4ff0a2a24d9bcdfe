// The DNS servers the resolver uses.
#pragma once

#include "sysfs.h"
#include "sysinfo/wmi.h"

namespace sysinfo::lnx {

// The nameserver addresses of /etc/resolv.conf, zones stripped, junk skipped. Where they are
// only the systemd-resolved stub (127.0.0.53/54), the upstream servers of
// /run/systemd/resolve/resolv.conf, when that file names any.
Texts dns_servers(const Root& root);

}  // namespace sysinfo::lnx
