#include "pci.h"

#include "sysinfo/read_scope.h"

namespace sysinfo::lnx {
namespace {

std::optional<std::uint16_t> read_id16(const DirReader& dir, const char* name) {
    auto value = dir.read_hex(name, 4);  // "0x8086", as every id file in sysfs
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::vector<PciFunction> scan_pci_functions(const Root& root) {
    std::vector<PciFunction> out;
    auto devices = root / "/sys/bus/pci/devices";
    // Names are "dddd:bb:dd.f" in fixed-width lower-case hex, so name order is address order.
    for (const auto& name : list_dir(devices)) {
        PciFunction f;
        f.address = name;
        f.dir = devices / name;
        const DirReader files(f.dir);
        auto vendor = read_id16(files, "vendor");
        auto device = read_id16(files, "device");
        auto class_code = files.read_uint("class");
        if (!vendor || !device || !class_code || *class_code > 0xffffff) continue;
        f.vendor = *vendor;
        f.device = *device;
        f.class_code = static_cast<std::uint32_t>(*class_code);
        f.subvendor = read_id16(files, "subsystem_vendor");
        f.subdevice = read_id16(files, "subsystem_device");
        f.driver = files.link_name("driver");
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

std::vector<PciFunction> list_pci_functions(const Root& root) {
    // Six attribute files and a link per function, wanted by three classes of the hardware
    // view: scanned once per view.
    return ReadScope::shared<std::vector<PciFunction>>("pci functions under " + root.dir.string(),
                                                       [&] { return scan_pci_functions(root); });
}

}  // namespace sysinfo::lnx
