// Win32_PnPEntity: PCI functions, USB devices, and one entity per camera.
//
// A UVC camera is its video-control interface (class 0e, subclass 01): one per camera
// function, however many /dev/video nodes and streaming interfaces it has. Bound to uvcvideo
// it takes Windows' service name for the same driver, "usbvideo", and the device's product
// string as its caption. The USB device that carries it is a composite device and is shown as
// one, so the camera is not counted twice by its name.
#include "device_names.h"
#include "hardware_name.h"
#include "pci.h"
#include "readers.h"
#include "sysinfo/wmi_codes.h"
#include "usb_tree.h"

namespace sysinfo::lnx {
namespace {

Value optional_text(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value{};
}

Instance entity(std::string device_id, Value service, std::string caption) {
    Instance e;
    e.set("DeviceID", std::move(device_id));
    e.set("Service", std::move(service));
    e.set("Caption", caption);
    e.set("Name", std::move(caption));
    return e;
}

std::string camera_caption(DeviceNames& names, const UsbDevice& device) {
    if (auto product = read_line(device.dir / "product")) return *product;
    if (auto product = names.usb_product(device.vendor, device.product)) return *product;
    return "USB Video Device";
}

}  // namespace

Instances read_pnp_entities(const Root& root) {
    Instances out;
    HardwareNames names(root);
    DeviceNames camera_names(root);  // opens the database only for a camera without a name
    for (const auto& f : list_pci_functions(root)) {
        HardwareId id{HardwareId::Bus::pci, f.vendor, f.device, f.subvendor, f.subdevice, f.dir};
        out.push_back(entity("PCI\\" + f.address, optional_text(f.driver), names.name(id)));
    }
    for (const auto& device : list_usb_devices(root)) {
        bool has_camera = false;
        for (const auto& i : device.interfaces) has_camera = has_camera || is_video_control(i);
        std::string caption;
        if (has_camera) {
            caption = "USB Composite Device";
        } else {
            HardwareId id{HardwareId::Bus::usb, device.vendor, device.product,
                          std::nullopt,         std::nullopt,  device.dir};
            caption = names.name(id);
        }
        out.push_back(entity("USB\\" + device.name, optional_text(device.driver), caption));
        for (const auto& i : device.interfaces) {
            if (!is_video_control(i)) continue;
            // Without uvcvideo the camera still exists; it then shows whatever drives it, if any.
            Value service = i.driver == "uvcvideo" ? Value(std::string(SERVICE_USB_VIDEO))
                                                   : optional_text(i.driver);
            out.push_back(
                entity("USB\\" + i.name, std::move(service), camera_caption(camera_names, device)));
        }
    }
    return out;
}

}  // namespace sysinfo::lnx
