// Total memory, OS identity, host name and its IPv4 address on Linux.
#include "sysinfo/linux/os_facts_linux.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "sysinfo/host_ipv4.h"
#include "sysinfo/linux/os_release.h"
#include "sysinfo/linux/routes.h"
#include "sysinfo/os_facts.h"

namespace sysinfo {
namespace lnx {
namespace {

// block_size_bytes is hex without a prefix ("8000000" is 128 MiB).
std::optional<std::uint64_t> block_size(const Root& root) {
    auto value = read_hex(root / "/sys/devices/system/memory/block_size_bytes");
    if (!value || *value == 0) return std::nullopt;
    return value;
}

// The first word of a small file under an open folder.
std::optional<std::string> first_word_at(int dir_fd, const std::string& relative) {
    int fd = open_regular(relative, dir_fd);
    if (fd < 0) return std::nullopt;
    char buffer[64];
    ssize_t n;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    std::string word = trim(std::string_view(buffer, static_cast<std::size_t>(n)));
    return word.substr(0, word.find_first_of(" \t\n"));
}

std::optional<std::uint64_t> online_block_memory(const Root& root) {
    auto size = block_size(root);
    if (!size) return std::nullopt;
    auto base = root / "/sys/devices/system/memory";
    // A machine has hundreds of blocks: open each file relative to the folder, which spares
    // the kernel walking the whole path every time.
    int dir_fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) return std::nullopt;
    std::uint64_t online = 0;
    for (const auto& name : list_dir(base)) {
        if (!name.starts_with("memory") || name.size() == 6) continue;
        auto state = first_word_at(dir_fd, name + "/online");
        if (state == "1" || (!state && first_word_at(dir_fd, name + "/state") == "online"))
            ++online;
    }
    ::close(dir_fd);
    if (online == 0) return std::nullopt;
    // An absurd block size must not wrap to a small total: one that does not fit is none.
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(online, *size, &total)) return std::nullopt;
    return total;
}

std::optional<std::uint64_t> mem_total(const Root& root) {
    auto data = read_file(root / "/proc/meminfo", 64 * 1024);
    if (!data) return std::nullopt;
    auto at = data->find("MemTotal:");
    if (at == std::string::npos) return std::nullopt;
    std::uint64_t kib = 0;
    bool digits = false;
    for (std::size_t i = at + 9; i < data->size(); ++i) {
        char c = (*data)[i];
        if (c == ' ' || c == '\t') {
            if (digits) break;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (__builtin_mul_overflow(kib, 10u, &kib) ||
            __builtin_add_overflow(kib, static_cast<unsigned>(c - '0'), &kib))
            return std::nullopt;  // more kB than bytes can count: no total
        digits = true;
    }
    std::uint64_t bytes = 0;
    if (!digits || kib == 0 || __builtin_mul_overflow(kib, 1024u, &bytes)) return std::nullopt;
    return bytes;
}

class LinuxOsFacts final : public OsFacts {
  public:
    explicit LinuxOsFacts(OsFactSources sources) : sources_(std::move(sources)) {}

    std::uint64_t total_physical_memory() override {
        if (auto bytes = total_memory_at(sources_.root)) return *bytes;
        throw std::runtime_error("The total memory cannot be read (no memory blocks, no MemTotal)");
    }
    OsIdentity os_identity() override { return os_identity_at(sources_.root); }
    std::string host_name() override {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0)
            throw std::runtime_error(std::string("The host name cannot be read: ") +
                                     std::strerror(errno));
        return name;
    }
    std::string host_ipv4(const std::string& host) override {
        return choose_host_ipv4(host, sources_.resolve(host), [this] {
            return default_route_ipv4_at(sources_.root, sources_.addresses());
        });
    }

  private:
    OsFactSources sources_;
};

}  // namespace

std::vector<std::string> resolve_ipv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        std::string reason = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
        throw std::runtime_error("The host name " + host + " cannot be resolved: " + reason);
    }
    std::vector<std::string> out;
    for (addrinfo* it = list; it; it = it->ai_next) {
        if (it->ai_family != AF_INET || !it->ai_addr) continue;
        char text[INET_ADDRSTRLEN] = {};
        auto* in = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) &&
            std::find(out.begin(), out.end(), text) == out.end())
            out.emplace_back(text);
    }
    ::freeaddrinfo(list);
    return out;
}

std::optional<std::uint64_t> total_memory_at(const Root& root) {
    // MemTotal is what is left after the kernel's reservations; the online blocks are
    // close to the installed RAM, which is what a person expects to see.
    if (auto bytes = online_block_memory(root)) return bytes;
    return mem_total(root);
}

OsIdentity os_identity_at(const Root& root) {
    auto release = read_os_release(root);
    auto value = [&](const char* key) -> std::string {
        auto it = release.find(key);
        return it == release.end() ? std::string() : it->second;
    };
    OsIdentity identity;
    identity.name = value("NAME");
    if (identity.name.empty()) identity.name = "Linux";
    identity.release = value("VERSION_ID");
    if (identity.release.empty()) identity.release = value("BUILD_ID");  // rolling releases
    identity.version = kernel_release(root).value_or("");
    return identity;
}

std::string default_route_ipv4_at(const Root& root, const InterfaceAddresses& addresses) {
    std::string way_out = default_route_interface(root);
    if (way_out.empty()) return {};
    for (const auto& a : addresses)
        if (a.interface == way_out && a.family == AF_INET) return a.address;
    return {};
}

std::unique_ptr<OsFacts> os_facts_at(OsFactSources sources) {
    return std::make_unique<LinuxOsFacts>(std::move(sources));
}

}  // namespace lnx

std::unique_ptr<OsFacts> live_os_facts() { return lnx::os_facts_at({}); }

}  // namespace sysinfo
