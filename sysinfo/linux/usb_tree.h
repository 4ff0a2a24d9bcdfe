// USB devices and their interfaces under /sys/bus/usb/devices, in bus and port order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sysfs.h"

namespace sysinfo::lnx {

struct UsbInterface {
    std::string name;  // "3-6:1.0"
    std::filesystem::path dir;
    std::optional<std::uint8_t> cls, subclass, protocol;
    std::optional<std::string> driver;  // "uvcvideo"
};

struct UsbDevice {
    std::string name;  // "usb3" for a root hub, "3-6" or "3-6.2" for a device
    std::filesystem::path dir;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool root_hub = false;
    std::optional<std::string> driver;  // "usb"
    std::vector<UsbInterface> interfaces;
};

// Devices without readable ids are left out; so are interfaces whose device is missing.
std::vector<UsbDevice> list_usb_devices(const Root& root);

// A video-control interface (class 0e, subclass 01): one per camera function.
bool is_video_control(const UsbInterface& interface);

}  // namespace sysinfo::lnx
