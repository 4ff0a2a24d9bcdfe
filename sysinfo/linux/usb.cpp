// Win32_USBController: PCI USB host controllers (class 0x0c03). The name carries the
// controller's kind from its programming interface, because the database's names often do
// not say it ("VanGogh USB0" is an xHCI controller).
#include <algorithm>
#include <cctype>

#include "device_names.h"
#include "hardware_name.h"
#include "pci.h"
#include "readers.h"

namespace sysinfo::lnx {
namespace {

bool contains_nocase(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// The kind, and a word that shows it is already in the name.
struct Kind {
    const char* label;
    const char* already;
};

std::optional<Kind> controller_kind(std::uint8_t prog_if) {
    switch (prog_if) {
        case 0x00:
            return Kind{"UHCI", "UHCI"};
        case 0x10:
            return Kind{"OHCI", "OHCI"};
        case 0x20:
            return Kind{"EHCI", "EHCI"};
        case 0x30:
            return Kind{"xHCI", "xHCI"};
        // USB4 host routers carry USB 3 tunnels and always sit behind Type-C ports.
        case 0x40:
            return Kind{"USB4 Type-C, xHCI", nullptr};
        default:
            return std::nullopt;
    }
}

}  // namespace

Instances read_usb_controllers(const Root& root) {
    Instances out;
    HardwareNames names(root);
    for (const auto& f : list_pci_functions(root)) {
        if ((f.class_code >> 8) != 0x0c03) continue;
        auto prog_if = static_cast<std::uint8_t>(f.class_code & 0xff);
        if (prog_if == 0xfe) continue;  // a USB device (gadget) controller, not a host port
        HardwareId id{HardwareId::Bus::pci, f.vendor, f.device, f.subvendor, f.subdevice, f.dir};
        std::string name = names.name(id);
        if (auto kind = controller_kind(prog_if)) {
            if (!kind->already || !contains_nocase(name, kind->already))
                name += std::string(" (") + kind->label + ")";
        }
        Instance controller;
        controller.set("Name", name);
        controller.set("Caption", name);
        controller.set("PNPDeviceID", "PCI\\" + f.address);
        out.push_back(std::move(controller));
    }
    return out;
}

}  // namespace sysinfo::lnx
