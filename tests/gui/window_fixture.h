// A window over canned sources. The window owns its connections, so it gets forwarders to a
// fake machine that the test keeps and may change between clicks.
#pragma once

#include <QApplication>
#include <memory>

#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "common/fake_sources.h"

// The Linux window and its helpers, as the GUI tests name them.
using namespace qt_window;

namespace gui {

using fake::ForwardConnection;

class ForwardFacts : public sysinfo::OsFacts {
  public:
    explicit ForwardFacts(sysinfo::OsFacts& target) : target_(target) {}
    std::uint64_t total_physical_memory() override { return target_.total_physical_memory(); }
    sysinfo::OsIdentity os_identity() override { return target_.os_identity(); }
    std::string host_name() override { return target_.host_name(); }
    std::string host_ipv4(const std::string& host) override { return target_.host_ipv4(host); }

  private:
    sysinfo::OsFacts& target_;
};

// A machine with one of everything the four views read.
struct Machine : fake::Machine {
    Machine() {
        using fake::list;
        using fake::number;
        using fake::text;
        w.add("Win32_ComputerSystem", {{"Model", text("ThinkBook 14 G6")}});
        w.add("Win32_BIOS", {{"SerialNumber", text("PF4XYZ12")}});
        w.add("Win32_BaseBoard",
              {{"Manufacturer", text("LENOVO")}, {"Product", text("LNVNB161216")}});
        w.add("Win32_Processor", {{"Name", text("AMD Ryzen 7 7730U")}});
        w.add("Win32_VideoController", {{"Name", text("AMD Radeon(TM) Graphics")},
                                        {"AdapterRAM", fake::unsigned_number(1u << 30)},
                                        {"CurrentHorizontalResolution", number(1920)},
                                        {"CurrentVerticalResolution", number(1200)}});
        w.add("Win32_USBController", {{"Name", text("AMD USB 3.10 xHCI Controller")}});
        w.add("Win32_NetworkAdapter", {{"AdapterType", text("Ethernet 802.3")},
                                       {"Name", text("Realtek PCIe GbE")},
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
                   {{"MaxHorizontalImageSize", number(34)}, {"MaxVerticalImageSize", number(19)}});
        w_storage.add("MSFT_PhysicalDisk",
                      {{"MediaType", number(4)}, {"Size", fake::unsigned_number(512110190592u)}});
        os.memory = 16ull << 30;
        os.identity = sysinfo::OsIdentity{"Debian GNU/Linux", "12", "6.1.0-18-amd64"};
        os.host = "bench";
        os.addresses["bench"] = "192.168.1.20";
    }

    sysinfo::Connections connections() {
        sysinfo::Connections c;
        c.w = std::make_unique<ForwardConnection>(w);
        if (root_open) c.w_root = std::make_unique<ForwardConnection>(w_root);
        if (storage_open) c.w_storage = std::make_unique<ForwardConnection>(w_storage);
        return c;
    }

    std::unique_ptr<TovaroUltimateTool> window() {
        return std::make_unique<TovaroUltimateTool>(connections(),
                                                    std::make_unique<ForwardFacts>(os));
    }
};

}  // namespace gui
