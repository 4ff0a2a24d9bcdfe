// The Linux answers to the WMI classes the views read, one reader per class, each taking
// the root directory it reads under. A reader never throws for missing, unreadable or junk
// files: it gives null properties or leaves the instance out.
#pragma once

#include "sysfs.h"
#include "sysinfo/wmi.h"

namespace sysinfo::lnx {

// dmi.cpp
Instances read_computer_system(const Root& root);  // Model
Instances read_bios(const Root& root);             // SerialNumber
Instances read_base_board(const Root& root);       // Manufacturer, Product
// cpu.cpp
Instances read_processors(const Root& root);  // Name, one per physical package
// gpu.cpp
Instances read_video_controllers(
    const Root& root);  // Name, AdapterRAM, CurrentHorizontal/VerticalResolution
// camera.cpp
Instances read_pnp_entities(const Root& root);  // Service, Caption
// usb.cpp
Instances read_usb_controllers(const Root& root);  // Name
// display.cpp
Instances read_monitor_params(
    const Root& root);  // InstanceName, MaxHorizontalImageSize, MaxVerticalImageSize (cm or mm)
Instances read_monitor_connections(const Root& root);  // InstanceName, VideoOutputTechnology
// net.cpp
Instances read_network_adapters(
    const Root& root);  // AdapterType, Name, InterfaceIndex, NetConnectionID, NetConnectionStatus
Instances read_network_configurations(
    const Root& root);  // IPEnabled, InterfaceIndex, MACAddress, IPAddress, ...
// battery.cpp
Instances read_batteries(const Root& root);  // EstimatedChargeRemaining
// disk.cpp
Instances read_physical_disks(const Root& root);  // MediaType, Size
// drivers.cpp
Instances read_signed_drivers(const Root& root);  // DeviceName, DriverVersion

}  // namespace sysinfo::lnx
