// The few operating-system facts that do not come from WMI: total physical memory, the
// system's identity, the host name and its IPv4 address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sysinfo {

struct OsIdentity {
    std::string name;     // "Windows"; on Linux the distribution's name ("Debian GNU/Linux")
    std::string release;  // "11"; on Linux the distribution's version ("12")
    std::string version;  // "10.0.22631"; on Linux the kernel's release
};

// The facts a view may ask for. Every call reads afresh; failures throw std::runtime_error
// (or a subclass) with a readable message. Tests substitute their own.
class OsFacts {
  public:
    virtual ~OsFacts() = default;
    // Bytes, the figure closest to the installed RAM the platform can tell.
    virtual std::uint64_t total_physical_memory() = 0;
    virtual OsIdentity os_identity() = 0;
    virtual std::string host_name() = 0;
    // The single IPv4 address, dotted, that resolving `host` gives. Where that is only a
    // loopback address, the address of the interface carrying the default route.
    virtual std::string host_ipv4(const std::string& host) = 0;
};

// The live machine's facts. Implemented per platform (os_facts_windows.cpp, os_facts_linux.cpp).
std::unique_ptr<OsFacts> live_os_facts();

}  // namespace sysinfo
