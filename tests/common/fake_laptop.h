// A laptop with one of everything the four views read: a named model, board and serial, one
// graphics adapter with its memory and resolution, a monitor's size, a camera beside another
// device, USB 3 and a USB4 Type-C router, a wired and a wireless adapter (one connected), one
// disk, a battery at 40 %, two drivers and the OS facts. The view tests change one class at a
// time from here; the windows' tests show it.
#pragma once

#include <cstdint>

#include "fake_sources.h"

namespace fake {

struct Laptop : Machine {
    static constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

    Laptop() {
        w.add("Win32_ComputerSystem", {{"Model", text("ThinkBook 14 G6")}});
        w.add("Win32_BIOS", {{"SerialNumber", text("  PF4XYZ12 \t")}});
        w.add("Win32_BaseBoard",
              {{"Manufacturer", text("LENOVO")}, {"Product", text("LNVNB161216")}});
        w.add("Win32_Processor", {{"Name", text("AMD Ryzen 7 7730U with Radeon Graphics")}});
        w.add("Win32_VideoController", {{"Name", text("AMD Radeon(TM) Graphics")},
                                        {"AdapterRAM", unsigned_number(512 * MiB)},
                                        {"CurrentHorizontalResolution", number(1920)},
                                        {"CurrentVerticalResolution", number(1200)}});
        w.add("Win32_PnPEntity",
              {{"Service", text("usbvideo")}, {"Caption", text("Integrated Camera")}});
        w.add("Win32_PnPEntity", {{"Service", text("HidUsb")}, {"Caption", text("HID Keyboard")}});
        w.add("Win32_USBController", {{"Name", text("AMD USB 3.10 eXtensible Host Controller")}});
        w.add("Win32_USBController", {{"Name", text("AMD USB4 Type-C Host Router")}});
        w.add("Win32_NetworkAdapter", {{"AdapterType", text("Ethernet 802.3")},
                                       {"Name", text("Realtek PCIe GbE Family Controller")},
                                       {"InterfaceIndex", number(7)},
                                       {"NetConnectionID", text("Ethernet")},
                                       {"NetConnectionStatus", number(2)}});
        w.add("Win32_NetworkAdapter", {{"AdapterType", text("Ethernet 802.3")},
                                       {"Name", text("Intel Wi-Fi 6")},
                                       {"InterfaceIndex", number(9)},
                                       {"NetConnectionID", text("Wi-Fi")},
                                       {"NetConnectionStatus", number(7)}});
        for (int index : {7, 9}) {
            w.add("Win32_NetworkAdapterConfiguration", {{"IPEnabled", true},
                                                        {"InterfaceIndex", number(index)},
                                                        {"MACAddress", text("00:11:22:33:44:55")},
                                                        {"IPAddress", list({"192.168.1.20"})},
                                                        {"IPSubnet", list({"255.255.255.0"})}});
        }
        w.add("Win32_Battery", {{"EstimatedChargeRemaining", number(40)}});
        w.add("Win32_PnPSignedDriver",
              {{"DeviceName", text("USB Root Hub")}, {"DriverVersion", text("10.0.1")}});
        w.add("Win32_PnPSignedDriver",
              {{"DeviceName", text("Audio Device")}, {"DriverVersion", text("6.0")}});
        w_root.add("WmiMonitorBasicDisplayParams",
                   {{"MaxHorizontalImageSize", number(31)}, {"MaxVerticalImageSize", number(17)}});
        w_storage.add("MSFT_PhysicalDisk",
                      {{"MediaType", number(4)}, {"Size", unsigned_number(512110190592u)}});
        os.memory = 16384 * MiB - 300 * MiB;
        os.identity = sysinfo::OsIdentity{"Windows", "11", "10.0.22631"};
        os.host = "thinkbook";
        os.addresses["thinkbook"] = "192.168.1.20";
    }
};

}  // namespace fake
