// Win32_PnPSignedDriver: every device bound to a driver under /sys/bus/*/devices.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "hardware_name.h"
#include "os_release.h"
#include "pci.h"
#include "readers.h"

namespace sysinfo::lnx {
namespace {

// Virtio device ids (the d field of virtio modaliases).
std::optional<std::string> virtio_name(unsigned id) {
    // Built once, on the first call. An id that is not listed gives nullopt, which device_name
    // turns into "Virtio device type" and the number.
    static const std::map<unsigned, std::string> NAMES = {
        {1, "Virtio network device"}, {2, "Virtio block device"},   {3, "Virtio console"},
        {4, "Virtio entropy source"}, {5, "Virtio memory balloon"}, {8, "Virtio SCSI host"},
        {9, "Virtio 9P transport"},   {16, "Virtio GPU"},           {18, "Virtio input device"},
        {19, "Virtio socket"},        {20, "Virtio crypto device"}, {26, "Virtio file system"},
        {27, "Virtio PMEM device"},   {41, "Virtio sound device"},
    };
    auto it = NAMES.find(id);
    if (it == NAMES.end()) return std::nullopt;
    return it->second;
}

std::string bus_label(const std::string& bus) {
    if (bus == "acpi") return "ACPI device";
    if (bus == "pnp") return "PnP device";
    if (bus == "platform") return "Platform device";
    if (bus == "virtio") return "Virtio device";
    // Other buses get their own name with a capital: "scsi" becomes "Scsi device". The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    std::string label = bus;
    if (!label.empty())
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label + " device";
}

// Finds the first non-empty value of a KEY=value line. An empty value counts as absent, and the
// search goes on.
std::optional<std::string> uevent_field(std::string_view uevent, std::string_view key) {
    while (!uevent.empty()) {
        auto eol = uevent.find('\n');
        std::string_view line = uevent.substr(0, eol);
        // The rest must become empty after a last line without a newline, or the loop would not
        // end.
        uevent = eol == std::string_view::npos ? std::string_view{} : uevent.substr(eol + 1);
        // Requiring '=' straight after the key keeps a longer key with the same beginning from
        // matching. The size test comes first so that line[key.size()] stays in range.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            std::string value = trim(line.substr(key.size() + 1));
            if (!value.empty()) return value;
        }
    }
    return std::nullopt;
}

// The device's modalias: its uevent tells it as the modalias file does, which is read only
// where the uevent has none.
std::optional<std::string> modalias(const DirReader& files, std::string_view uevent) {
    if (auto alias = uevent_field(uevent, "MODALIAS")) return alias;
    return files.read_line("modalias");
}

// "acpi:PNP0303:" -> "PNP0303", "platform:serial8250" -> "serial8250".
std::optional<std::string> modalias_id(const DirReader& files, std::string_view uevent) {
    auto alias = modalias(files, uevent);
    if (!alias) return std::nullopt;
    std::string_view text(*alias);
    text = text.substr(text.find(':') == std::string_view::npos ? 0 : text.find(':') + 1);
    text = text.substr(0, text.find(':'));
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

// A PCI function as the PCI scan saw it, which the hardware view's classes share with this
// one when a report reads the machine once for all its views.
std::optional<HardwareId> scanned_pci_function(const Root& root, const std::string& address) {
    // The device's directory name on the pci bus is its address, such as "0000:00:02.0", so it can
    // be compared directly.
    for (const auto& f : list_pci_functions(root))
        if (f.address == address)
            return HardwareId{HardwareId::Bus::pci, f.vendor,    f.device,
                              f.subvendor,          f.subdevice, f.dir};
    return std::nullopt;
}

std::string device_name(const Root& root, const std::string& bus, const std::filesystem::path& dir,
                        const std::string& device, const DirReader& files, HardwareNames& names) {
    if (bus == "pci")
        if (auto id = scanned_pci_function(root, device)) return names.name(*id);
    if (bus == "pci" || bus == "usb") {
        // USB interfaces carry their device's name.
        if (auto id = find_hardware(root, dir)) return names.name(*id);
    }
    auto uevent = files.read_file("uevent", 64 * 1024).value_or("");
    if (auto hid = uevent_field(uevent, "HID_NAME")) return *hid;
    if (bus == "virtio") {
        auto alias = modalias(files, uevent);  // virtio:d00000001v00001AF4
        if (alias && alias->size() >= 16 && alias->starts_with("virtio:d")) {
            unsigned id = 0;
            if (std::sscanf(alias->c_str() + 8, "%8x", &id) == 1)
                return virtio_name(id).value_or("Virtio device type " + std::to_string(id));
        }
    }
    if (bus == "scsi") {
        auto vendor = files.read_line("vendor");
        auto model = files.read_line("model");
        if (model) return vendor ? *vendor + ' ' + *model : *model;
    }
    for (const char* file : {"product", "name"})
        if (auto text = files.read_line(file)) return *text;
    if (auto of = uevent_field(uevent, "OF_NAME")) return *of;
    if (auto id = files.read_line("id")) return bus_label(bus) + ' ' + *id;  // pnp ids
    if (auto id = modalias_id(files, uevent)) return bus_label(bus) + ' ' + *id;
    return bus_label(bus) + ' ' + device;
}

// Built-in drivers have no module link, but many still have /sys/module/<name>.
std::optional<std::string> driver_module(const DirReader& modules, const DirReader& files,
                                         const std::string& driver) {
    if (auto module = files.link_name("driver/module")) return module;
    std::string guess = driver;
    std::replace(guess.begin(), guess.end(), '-', '_');
    if (modules.is_directory(guess.c_str())) return guess;
    return std::nullopt;
}

// The bound devices of a bus and their drivers, from the drivers' folders: each links the
// devices it drives by their names in the bus. One listing per driver, where a look at each
// device's driver link is one per device: the better way when the bus has fewer drivers than
// devices (a laptop's ACPI bus: a dozen drivers and a couple of hundred devices; the
// processors).
std::map<std::string, std::string> bound_devices(const DirReader& in_buses, const std::string& bus,
                                                 const std::vector<std::string>& devices) {
    std::map<std::string, std::string> driver_of;
    const DirReader in_drivers(in_buses, (bus + "/drivers").c_str(), DirReader::ForListing{});
    for (const auto& driver : in_drivers.list()) {
        const DirReader folder(in_drivers, driver.c_str(), DirReader::ForListing{});
        for (const auto& name : folder.list())
            if (name != "module" && std::binary_search(devices.begin(), devices.end(), name))
                driver_of.emplace(name, driver);
    }
    return driver_of;
}

}  // namespace

Instances read_signed_drivers(const Root& root) {
    Instances out;
    HardwareNames names(root);
    auto kernel = kernel_release(root);
    std::set<std::pair<dev_t, ino_t>> seen;
    std::map<std::string, std::optional<std::string>> versions;           // by module
    std::map<std::string, std::optional<std::string>> modules_by_driver;  // "bus/driver"
    auto buses = root / "/sys/bus";
    const DirReader modules(root / "/sys/module");
    const DirReader in_buses(buses, DirReader::ForListing{});
    for (const auto& bus : in_buses.list()) {
        // A device's driver is one of its bus's drivers: buses without any (memory blocks,
        // clock events: hundreds of devices) need no look at each device.
        const auto drivers = in_buses.subfolders((bus + "/drivers").c_str());
        if (!drivers || *drivers == 0) continue;
        auto devices = buses / bus / "devices";
        const DirReader in_devices(in_buses, (bus + "/devices").c_str(), DirReader::ForListing{});
        const std::vector<std::string> names_in_bus = in_devices.list();
        // Many devices of a bus with drivers have none (its processors).
        std::optional<std::map<std::string, std::string>> bound;
        if (*drivers < names_in_bus.size()) bound = bound_devices(in_buses, bus, names_in_bus);
        for (const auto& device : names_in_bus) {
            std::optional<std::string> driver;
            if (bound) {
                if (const auto it = bound->find(device); it != bound->end()) driver = it->second;
            } else {
                driver = in_devices.link_name((device + "/driver").c_str());
            }
            if (!driver) continue;
            // The device's own files, opened relative to its folder: its link in the bus is
            // followed once more, not at every file.
            const DirReader files(in_devices, device.c_str());
            // The same device linked from two buses is one directory: one inode.
            struct stat info {};
            if (!files.stat_self(info) || !seen.emplace(info.st_dev, info.st_ino).second) continue;

            std::optional<std::string> version;
            // A driver's module is the driver's: asked once for all the devices it drives.
            auto [known, first] = modules_by_driver.try_emplace(bus + '/' + *driver);
            if (first) known->second = driver_module(modules, files, *driver);
            if (const auto& module = known->second) {
                auto [it, fresh] = versions.try_emplace(*module);
                if (fresh) it->second = modules.read_line((*module + "/version").c_str());
                version = it->second;
            }
            if (!version) version = kernel;

            Instance entry;
            entry.set("DeviceID", bus + '/' + device);
            entry.set("DeviceName", device_name(root, bus, devices / device, device, files, names));
            entry.set("DriverName", *driver);
            entry.set("DriverVersion", version ? Value(*version) : Value());
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace sysinfo::lnx
