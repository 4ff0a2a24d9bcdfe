// How the hardware facts are read from their WMI values: which devices are cameras, how USB
// controllers are counted, which adapter is the LAN port, what kind a disk is, what a graphics
// adapter's memory figure means and which monitor gives the screen size. The hardware view
// writes these as text and the report's summary as JSON; both ask here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace views {

// Win32_BIOS SerialNumber with the white space at its ends trimmed; nullopt where it is no
// text (a null serial number cannot be trimmed).
std::optional<std::string> serial_number(const sysinfo::Instance& bios);

// Win32_BaseBoard "Manufacturer Product".
std::string board_name(const sysinfo::Instance& board);

// The operating system's name with its release: "Windows 11", "Debian GNU/Linux 12".
std::string os_name(const sysinfo::OsIdentity& id);

// A Win32_PnPEntity is a camera when its Service is "usbvideo" or its Caption has "Camera".
bool is_camera(const sysinfo::Instance& entity);

struct UsbCounts {
    std::uint64_t usb3 = 0, usb2 = 0, type_c = 0;
};

// Win32_USBController rows by Name (lower-cased): xHCI or 3.0/3.1/3.2 is USB 3, any other USB
// 2; "type-c", "type c" or "thunderbolt" is also a Type-C one. A USB4 host router ("USB4(TM)
// Host Router") carries USB 3 and sits behind Type-C ports: both. A Name that is not a text
// cannot be classified and is left out.
UsbCounts usb_counts(const sysinfo::Instances& controllers);

// The Name of the first Win32_NetworkAdapter that is a physical wired port: AdapterType
// "Ethernet 802.3", no "virtual" in the lower-cased Name, not PhysicalAdapter false, not
// enumerated by software (PNPDeviceID "ROOT\..." or "SWD\...": VPN TAP, WAN miniports), and,
// where MSNdis_PhysicalMediumType lists the adapter (InstanceName = Name), a wired medium
// (802.3, or unspecified, as that class reports 802.3): Wi-Fi and Bluetooth PAN adapters also
// call themselves "Ethernet 802.3". A Name that is not a text is passed over.
std::optional<std::string> lan_port_name(const sysinfo::Instances& adapters,
                                         const sysinfo::Instances& media = {});

// The same, read: Win32_NetworkAdapter on `w` (throws as Connection::instances does) and the
// media on `w_root`, which may be unset or fail (then the other tests decide).
std::optional<std::string> read_lan_port_name(sysinfo::Connection& w, sysinfo::Connection* w_root);

// MSFT_PhysicalDisk MediaType: 4 "SSD", 3 "HDD", anything else "Storage".
std::string_view disk_kind(const sysinfo::Value& media_type);

// AdapterRAM read: shared (null or 0, no memory of its own), a number of bytes, or neither
// (a value that is no whole number).
struct AdapterMemory {
    bool shared = false;
    std::optional<std::uint64_t> bytes;  // set only for memory of its own
};

// AdapterRAM is a uint32; a provider that hands it over as a signed 32-bit number makes sizes
// of 2 GiB and more negative, so those are read back as the unsigned number they are.
AdapterMemory adapter_memory(const sysinfo::Value& adapter_ram);

// The diagonal in tenths of an inch of the monitor the view describes: the built-in one
// (WmiMonitorConnectionParams VideoOutputTechnology 0x80000000, matched by InstanceName) when
// its two sizes are non-zero, else the first WmiMonitorBasicDisplayParams row whose two sizes
// are non-zero. Sizes are centimetres, or millimetres where the EDID's were applied
// (sysinfo/edid.h). Rows with a null or zero size are passed over; nullopt when none is left
// or a size on the way is no whole number (or too large).
std::optional<std::uint64_t> screen_diagonal_tenths(const sysinfo::Instances& monitors,
                                                    const sysinfo::Instances& connections = {});

// The same, read from root\wmi; throws when the monitors cannot be read. The connections are
// a hint: when they cannot be read the first monitor stands.
std::optional<std::uint64_t> read_screen_diagonal_tenths(sysinfo::Connection& w_root);

// The Win32_VideoController whose resolution the view shows: the first with a current
// resolution (a hybrid laptop lists its idle discrete GPU first), else the first. Throws as
// sysinfo::first does for an empty list.
const sysinfo::Instance& resolution_controller(const sysinfo::Instances& controllers);

}  // namespace views
