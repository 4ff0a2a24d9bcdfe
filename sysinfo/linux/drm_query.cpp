/*
 * Asks graphics drivers directly for the modes now on screen and for the amount of memory on the
 * card. The DRM functions each open the given node through Fd, send ioctls through drm_ioctl and
 * close the node on return, so no state is kept between calls. Answers of variable length take two
 * calls: one learns the size, the next fills a buffer of that size, and the reading loops stay
 * within the length reported. NVIDIA memory comes from the NVML library instead, loaded at run
 * time. Failure gives an empty list or nullopt, and a memory total of zero also becomes nullopt.
 */
#include "drm_query.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <libdrm/drm.h>
#include <libdrm/drm_mode.h>
#include <libdrm/i915_drm.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sysinfo::lnx {
namespace {

// Owns one descriptor for the length of a query. -1 means that nothing usable was opened, so
// callers test get() before the first ioctl. It cannot be copied, since two owners would close the
// same descriptor twice.
class Fd {
  public:
    explicit Fd(const std::filesystem::path& node) {
        // Read-only is enough for the queries used here, and asks for no more than they need.
        // Non-blocking, and only a character device: a FIFO in its place would hang the open.
        fd_ = ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat info {};
        // The check is made on the open descriptor, not on the path, so it applies to the very
        // file that the ioctls will reach.
        if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISCHR(info.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// Repeats a call that was interrupted or told to try again; any other error returns false. The
// same arg is passed each time.
bool drm_ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do {
        r = ::ioctl(fd, request, arg);
    } while (r == -1 && (errno == EINTR || errno == EAGAIN));
    return r == 0;
}

// The kernel's structures carry pointers as 64-bit integers, whatever the size of a pointer in
// this process. The memory pointed to must outlive the ioctl.
std::uint64_t to_user(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The names sysfs gives connectors ("card0-HDMI-A-1" -> "HDMI-A-1").
const char* connector_type_name(std::uint32_t type) {
    // Indexed by the kernel's connector type number, so the order matters: type 10 is "DP", type
    // 11 is "HDMI-A". A type past the end becomes "Unknown".
    static const char* const NAMES[] = {
        "Unknown", "VGA",       "DVI-I", "DVI-D", "DVI-A",     "Composite", "SVIDEO",
        "LVDS",    "Component", "DIN",   "DP",    "HDMI-A",    "HDMI-B",    "TV",
        "eDP",     "Virtual",   "DSI",   "DPI",   "Writeback", "SPI",       "USB"};
    return type < std::size(NAMES) ? NAMES[type] : "Unknown";
}

std::vector<std::uint32_t> connector_ids(int fd) {
    // Ask for the counts, then for the ids; retry if a hot-plug changed the count between.
    for (int attempt = 0; attempt < 4; ++attempt) {
        drm_mode_card_res res{};
        if (!drm_ioctl(fd, DRM_IOCTL_MODE_GETRESOURCES, &res)) return {};
        if (res.count_connectors == 0) return {};
        std::vector<std::uint32_t> ids(res.count_connectors);
        std::uint32_t wanted = res.count_connectors;
        // Clearing the structure also zeroes the counts of CRTCs, encoders and framebuffers from
        // the first call. If they stayed set, the kernel would try to write those lists through
        // null pointers.
        res = drm_mode_card_res{};
        res.count_connectors = wanted;
        res.connector_id_ptr = to_user(ids.data());
        if (!drm_ioctl(fd, DRM_IOCTL_MODE_GETRESOURCES, &res)) return {};
        // The kernel writes back the real count. If 3 were wanted and 2 remain, the list shrinks
        // to 2; if there are now 4, the buffer was too small and the loop starts over.
        if (res.count_connectors <= wanted) {
            ids.resize(res.count_connectors);
            return ids;
        }
    }
    return {};
}

}  // namespace

// Follows the chain from connector to encoder to CRTC and reads the mode set there. A connector
// with a missing link or no valid mode shows nothing and is left out.
std::vector<ConnectorMode> drm_current_modes(const std::filesystem::path& node) {
    Fd fd(node);
    if (fd.get() < 0) return {};
    std::vector<ConnectorMode> out;
    for (std::uint32_t id : connector_ids(fd.get())) {
        // One mode slot keeps the kernel from probing the connector again (slow on HDMI);
        // only the current state is wanted.
        drm_mode_modeinfo spare{};
        drm_mode_get_connector conn{};
        conn.connector_id = id;
        conn.count_modes = 1;
        conn.modes_ptr = to_user(&spare);
        if (!drm_ioctl(fd.get(), DRM_IOCTL_MODE_GETCONNECTOR, &conn) || conn.encoder_id == 0)
            continue;
        drm_mode_get_encoder enc{};
        enc.encoder_id = conn.encoder_id;
        if (!drm_ioctl(fd.get(), DRM_IOCTL_MODE_GETENCODER, &enc) || enc.crtc_id == 0) continue;
        drm_mode_crtc crtc{};
        crtc.crtc_id = enc.crtc_id;
        if (!drm_ioctl(fd.get(), DRM_IOCTL_MODE_GETCRTC, &crtc) || !crtc.mode_valid) continue;
        if (crtc.mode.hdisplay == 0 || crtc.mode.vdisplay == 0) continue;
        // Builds the name without the card prefix, such as "HDMI-A-1": type name, dash, number
        // within the type.
        out.push_back({std::string(connector_type_name(conn.connector_type)) + "-" +
                           std::to_string(conn.connector_type_id),
                       crtc.mode.hdisplay, crtc.mode.vdisplay});
    }
    return out;
}

std::optional<std::uint64_t> i915_local_memory(const std::filesystem::path& node) {
    Fd fd(node);
    if (fd.get() < 0) return std::nullopt;
    drm_i915_query_item item{};
    item.query_id = DRM_I915_QUERY_MEMORY_REGIONS;
    drm_i915_query query{};
    query.num_items = 1;
    // The query refers to item by address, so the second call sees data_ptr and the length stored
    // in item without rebuilding the query.
    query.items_ptr = to_user(&item);
    // The first call gives the size of the answer, the second fills it.
    if (!drm_ioctl(fd.get(), DRM_IOCTL_I915_QUERY, &query) || item.length <= 0) return std::nullopt;
    // 64-bit elements give the buffer the alignment its structures need. The size is rounded up to
    // whole elements: 20 bytes take (20 + 7) / 8 = 3.
    std::vector<std::uint64_t> buffer((static_cast<std::size_t>(item.length) + 7) / 8);
    item.data_ptr = to_user(buffer.data());
    // The driver can report an item's error as a negative length although the ioctl succeeds. The
    // clamp to 0 makes that fail the size test; cast directly, it would become a huge number.
    if (!drm_ioctl(fd.get(), DRM_IOCTL_I915_QUERY, &query) ||
        static_cast<std::size_t>(std::max(item.length, 0)) < sizeof(drm_i915_query_memory_regions))
        return std::nullopt;
    auto* regions = reinterpret_cast<const drm_i915_query_memory_regions*>(buffer.data());
    // Number of whole records in the answer. With a 16-byte header and 88-byte records, 192 bytes
    // give (192 - 16) / 88 = 2.
    std::size_t room = (static_cast<std::size_t>(item.length) - sizeof(*regions)) /
                       sizeof(drm_i915_memory_region_info);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < regions->num_regions && i < room; ++i) {
        const auto& region = regions->regions[i];
        // System memory regions are not counted, so a GPU that has only those ends with a total of
        // 0 and yields nullopt.
        if (region.region.memory_class == I915_MEMORY_CLASS_DEVICE) total += region.probed_size;
    }
    if (total == 0) return std::nullopt;
    return total;
}

namespace {

// The xe driver's query interface (kernel 6.8 and later), declared here because the system
// headers this builds against predate it. The layout is the kernel's stable uapi.
struct XeDeviceQuery {
    std::uint64_t extensions;
    std::uint32_t query;
    std::uint32_t size;
    std::uint64_t data;
    std::uint64_t reserved[2];
};
struct XeMemRegion {
    std::uint16_t mem_class;
    std::uint16_t instance;
    std::uint32_t min_page_size;
    std::uint64_t total_size;
    std::uint64_t used;
    std::uint64_t cpu_visible_size;
    std::uint64_t cpu_visible_used;
    std::uint64_t reserved[6];
};
// Header of the answer; the XeMemRegion records follow directly after its 8 bytes.
struct XeMemRegions {
    std::uint32_t num_mem_regions;
    std::uint32_t pad;
};
// The sizes must match the kernel's: DRM_IOWR encodes the structure's size in the request number,
// and the records are found by stepping 88 bytes at a time.
static_assert(sizeof(XeDeviceQuery) == 40 && sizeof(XeMemRegion) == 88 &&
              sizeof(XeMemRegions) == 8);
constexpr std::uint32_t XE_QUERY_MEM_REGIONS = 1;
constexpr std::uint16_t XE_MEM_CLASS_VRAM = 1;
constexpr unsigned long XE_IOCTL_DEVICE_QUERY = DRM_IOWR(DRM_COMMAND_BASE + 0x00, XeDeviceQuery);

}  // namespace

std::optional<std::uint64_t> xe_local_memory(const std::filesystem::path& node) {
    Fd fd(node);
    if (fd.get() < 0) return std::nullopt;
    XeDeviceQuery query{};
    query.query = XE_QUERY_MEM_REGIONS;
    // With size and data still zero, this call only reports the size needed. That size stays in
    // query for the second call.
    if (!drm_ioctl(fd.get(), XE_IOCTL_DEVICE_QUERY, &query) || query.size < sizeof(XeMemRegions))
        return std::nullopt;
    std::vector<std::uint64_t> buffer((query.size + 7) / 8);
    query.data = to_user(buffer.data());
    if (!drm_ioctl(fd.get(), XE_IOCTL_DEVICE_QUERY, &query) || query.size < sizeof(XeMemRegions))
        return std::nullopt;
    const auto* head = reinterpret_cast<const XeMemRegions*>(buffer.data());
    const auto* regions = reinterpret_cast<const XeMemRegion*>(head + 1);
    // As for i915, the loop is bound by what the buffer holds as well as by the stated count: 184
    // bytes give (184 - 8) / 88 = 2 records.
    std::size_t room = (query.size - sizeof(XeMemRegions)) / sizeof(XeMemRegion);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < head->num_mem_regions && i < room; ++i)
        if (regions[i].mem_class == XE_MEM_CLASS_VRAM) total += regions[i].total_size;
    if (total == 0) return std::nullopt;
    return total;
}

std::optional<std::uint64_t> nvml_memory(const std::string& pci_address) {
    // The library's ABI as documented; declared here so nothing is linked at build time.
    struct NvmlMemory {
        unsigned long long total, free, used;
    };
    using Init = int (*)();
    using Shutdown = int (*)();
    using ByBusId = int (*)(const char*, void**);
    using MemoryInfo = int (*)(void*, NvmlMemory*);

    // Where the library is not installed, this fails and the result is simply nullopt.
    void* lib = ::dlopen("libnvidia-ml.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    auto init = reinterpret_cast<Init>(::dlsym(lib, "nvmlInit_v2"));
    auto shutdown = reinterpret_cast<Shutdown>(::dlsym(lib, "nvmlShutdown"));
    auto by_bus_id = reinterpret_cast<ByBusId>(::dlsym(lib, "nvmlDeviceGetHandleByPciBusId_v2"));
    auto memory_info = reinterpret_cast<MemoryInfo>(::dlsym(lib, "nvmlDeviceGetMemoryInfo"));
    std::optional<std::uint64_t> total;
    // All four functions must be found before init runs, so a successful init can always be paired
    // with shutdown. NVML returns 0 for success.
    if (init && shutdown && by_bus_id && memory_info && init() == 0) {
        void* device = nullptr;
        NvmlMemory memory{};
        if (by_bus_id(pci_address.c_str(), &device) == 0 && memory_info(device, &memory) == 0 &&
            memory.total > 0)
            total = memory.total;
        // Has to come before dlclose, which may unmap the function's code.
        shutdown();
    }
    ::dlclose(lib);
    return total;
}

}  // namespace sysinfo::lnx
