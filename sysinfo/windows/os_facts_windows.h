// Pieces of the Windows OS facts that tests check on their own.
#pragma once

#include <string>

namespace sysinfo {

// The release people call the system by: "11" from build 22000 on, "10", "8.1", "8", "7",
// "Vista", "XP", else the major version.
std::string windows_release(unsigned major, unsigned minor, unsigned build);

// The IPv4 address of the interface that carries the default route (the lowest metric
// among interfaces that are up and have an IPv4 gateway), or "" when there is none.
std::string default_route_ipv4();

}  // namespace sysinfo
