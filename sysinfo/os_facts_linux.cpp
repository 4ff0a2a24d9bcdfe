/*
 * Supplies the Linux OsFacts object. Creating it reads nothing, and each of its four calls throws
 * std::runtime_error, so a caller meets the failure at the call and not in live_os_facts.
 */
#include <stdexcept>

#include "os_facts.h"

namespace sysinfo {

// Not written yet.
namespace {
class LinuxOsFacts final : public OsFacts {
public:
    std::uint64_t total_physical_memory() override { throw std::runtime_error("not written yet"); }
    OsIdentity os_identity() override { throw std::runtime_error("not written yet"); }
    std::string host_name() override { throw std::runtime_error("not written yet"); }
    std::string host_ipv4(const std::string&) override { throw std::runtime_error("not written yet"); }
};
}  // namespace

std::unique_ptr<OsFacts> live_os_facts() { return std::make_unique<LinuxOsFacts>(); }

}  // namespace sysinfo
