/*
 * Lists the PCI functions under a root, each with its ids, class and driver. A function's uevent
 * is tried first; when that lacks an id or the class, the separate attribute files are read
 * instead, and a function they cannot describe either is dropped. The finished list is shared
 * through ReadScope under a key that holds the root's path, so two roots do not get each other's
 * functions.
 */
#include "pci.h"

#include <charconv>

#include "sysinfo/read_scope.h"

namespace sysinfo::lnx {
namespace {

std::optional<std::uint16_t> read_id16(const DirReader& dir, const char* name) {
    auto value = dir.read_hex(name, 4);  // "0x8086", as every id file in sysfs
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

// Hex digits, at most max_digits of them and nothing else.
std::optional<std::uint32_t> parse_hex(std::string_view text, std::size_t max_digits) {
    std::uint32_t value = 0;
    if (text.empty() || text.size() > max_digits) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "12g4" would pass
    // as 0x12 without the check on end.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "1AF4:1042" -> 0x1af4, 0x1042.
bool parse_id_pair(std::string_view text, std::uint16_t& first, std::uint16_t& second) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    auto a = parse_hex(text.substr(0, colon), 4);
    auto b = parse_hex(text.substr(colon + 1), 4);
    // Both halves must parse before either output is written, so a bad pair leaves the caller's
    // values alone.
    if (!a || !b) return false;
    first = static_cast<std::uint16_t>(*a);
    second = static_cast<std::uint16_t>(*b);
    return true;
}

}  // namespace

// PCI_ID, PCI_SUBSYS_ID, PCI_CLASS; DRIVER when one is bound.
bool read_pci_uevent(const DirReader& files, PciFunction& f) {
    auto uevent = files.read_file("uevent", 64 * 1024);
    if (!uevent) return false;
    bool id = false, subsystem = false, class_code = false;
    // Subsystem ids and driver wait in locals until the whole file has proved complete. Vendor,
    // device and class go straight into f, which is why f may be partly filled on false.
    std::uint16_t subvendor = 0, subdevice = 0;
    std::optional<std::string> driver;
    std::string_view rest(*uevent);
    while (!rest.empty()) {
        const auto eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "PCI_ID") {
            id = parse_id_pair(value, f.vendor, f.device);
        } else if (key == "PCI_SUBSYS_ID") {
            subsystem = parse_id_pair(value, subvendor, subdevice);
        } else if (key == "PCI_CLASS") {
            // Up to six digits, not exactly six: the kernel prints the class without padding it to
            // full width, so 0x030000 comes as "30000" and parses to the same number.
            auto code = parse_hex(value, 6);
            class_code = code.has_value();
            if (code) f.class_code = *code;
        } else if (key == "DRIVER" && !value.empty()) {
            driver = std::string(value);
        }
    }
    // A missing driver is no failure, since a function may have none bound.
    if (!id || !subsystem || !class_code) return false;
    f.subvendor = subvendor;
    f.subdevice = subdevice;
    f.driver = std::move(driver);
    return true;
}

namespace {

std::vector<PciFunction> scan_pci_functions(const Root& root) {
    std::vector<PciFunction> out;
    auto devices = root / "/sys/bus/pci/devices";
    // Names are "dddd:bb:dd.f" in fixed-width lower-case hex, so name order is address order.
    const DirReader in_devices(devices, DirReader::ForListing{});
    for (const auto& name : in_devices.list()) {
        PciFunction f;
        f.address = name;
        f.dir = devices / name;
        const DirReader files(in_devices, name.c_str());
        if (read_pci_uevent(files, f)) {
            out.push_back(std::move(f));
            continue;
        }
        auto vendor = read_id16(files, "vendor");
        auto device = read_id16(files, "device");
        auto class_code = files.read_uint("class");
        // A class code has three bytes, so a larger number is taken as junk. This also keeps the
        // narrowing to 32 bits below from losing anything.
        if (!vendor || !device || !class_code || *class_code > 0xffffff) continue;
        f.vendor = *vendor;
        f.device = *device;
        f.class_code = static_cast<std::uint32_t>(*class_code);
        // Unlike the three values above, the subsystem ids and the driver may be absent: the
        // function is still listed, with those fields empty.
        f.subvendor = read_id16(files, "subsystem_vendor");
        f.subdevice = read_id16(files, "subsystem_device");
        f.driver = files.link_name("driver");
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

std::vector<PciFunction> list_pci_functions(const Root& root) {
    // A uevent (or five attribute files and a link) per function, wanted by three classes of the
    // hardware view: scanned once per view.
    return ReadScope::shared<std::vector<PciFunction>>("pci functions under " + root.dir.string(),
                                                       [&] { return scan_pci_functions(root); });
}

}  // namespace sysinfo::lnx
