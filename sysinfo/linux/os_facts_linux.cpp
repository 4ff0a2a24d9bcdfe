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
#include <charconv>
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

bool is_block_name(std::string_view name) {
    return name.size() > 6 && name.starts_with("memory") &&
           name.find_first_not_of("0123456789", 6) == std::string_view::npos;
}

std::optional<std::uint64_t> whole_number_of(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A memory zone of /proc/zoneinfo, in pages: its span and the pages present in it. An offline
// block's pages leave its zone (and one at the zone's edge shrinks the span).
struct Zone {
    std::optional<std::uint64_t> start, spanned, present;
};

std::vector<Zone> read_zones(const Root& root) {
    // Some kilobytes per zone and processor; a file cut short only tells less.
    auto data = read_file(root / "/proc/zoneinfo", 4 << 20);
    if (!data) return {};
    std::vector<Zone> zones;
    std::string_view text(*data);
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t eol = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.starts_with("Node ")) {
            zones.emplace_back();
            continue;
        }
        const std::string_view entry = trimmed(line);
        const std::size_t blank = static_cast<std::size_t>(
            std::find_if(entry.begin(), entry.end(), [](char c) { return c == ' ' || c == '\t'; }) -
            entry.begin());
        if (zones.empty() || blank == entry.size()) continue;
        const std::string_view key = entry.substr(0, blank);
        std::optional<std::uint64_t>* field = key == "spanned"      ? &zones.back().spanned
                                              : key == "present"    ? &zones.back().present
                                              : key == "start_pfn:" ? &zones.back().start
                                                                    : nullptr;
        if (field) *field = whole_number_of(trimmed(entry.substr(blank)));
    }
    return zones;
}

// Which memory blocks are online, from the one file of the zones where it can tell, instead of
// one file per block (hundreds of them, more with more memory). An offline block takes a whole
// block of pages from the zones. So when the zones together lack less than one block of what
// all the blocks span (that much is holes), every block is online; and a block inside the span
// of a zone that lacks less than one block is online. The blocks left are asked one by one.
class ZoneCensus {
  public:
    ZoneCensus(std::vector<Zone> zones, std::uint64_t block_bytes, std::uint64_t page_bytes)
        : zones_(std::move(zones)),
          block_pages_(page_bytes && block_bytes % page_bytes == 0 ? block_bytes / page_bytes : 0) {
        std::erase_if(zones_, [](const Zone& z) { return !z.spanned || !z.present; });
    }

    bool all_online(std::uint64_t blocks) const {
        std::uint64_t present = 0, all = 0;
        for (const auto& z : zones_)
            if (__builtin_add_overflow(present, *z.present, &present)) return false;
        if (!block_pages_ || zones_.empty() || __builtin_mul_overflow(blocks, block_pages_, &all))
            return false;
        return present <= all && all - present < block_pages_;
    }

    bool online(std::uint64_t index) const {
        std::uint64_t first = 0, end = 0;
        if (!block_pages_ || __builtin_mul_overflow(index, block_pages_, &first) ||
            __builtin_add_overflow(first, block_pages_, &end))
            return false;
        for (const auto& z : zones_) {
            std::uint64_t zone_end = 0;
            if (!z.start || *z.present > *z.spanned || *z.spanned - *z.present >= block_pages_ ||
                __builtin_add_overflow(*z.start, *z.spanned, &zone_end))
                continue;
            if (*z.start <= first && end <= zone_end) return true;
        }
        return false;
    }

  private:
    std::vector<Zone> zones_;
    std::uint64_t block_pages_;
};

std::optional<std::uint64_t> online_block_memory(const Root& root) {
    auto size = block_size(root);
    if (!size) return std::nullopt;
    auto base = root / "/sys/devices/system/memory";
    std::vector<std::string> blocks = list_dir_unsorted(base);  // counted: any order
    std::erase_if(blocks, [](const std::string& name) { return !is_block_name(name); });
    if (blocks.empty()) return std::nullopt;

    const ZoneCensus zones(read_zones(root), *size,
                           static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
    std::uint64_t online = 0;
    if (zones.all_online(blocks.size())) {
        online = blocks.size();
    } else {
        // Each file is opened relative to the folder, which spares the kernel walking the
        // whole path every time.
        int dir_fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_fd < 0) return std::nullopt;
        for (const auto& name : blocks) {
            auto index = whole_number_of(std::string_view(name).substr(6));
            if (index && zones.online(*index)) {
                ++online;
                continue;
            }
            auto state = first_word_at(dir_fd, name + "/online");
            if (state == "1" || (!state && first_word_at(dir_fd, name + "/state") == "online"))
                ++online;
        }
        ::close(dir_fd);
    }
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
