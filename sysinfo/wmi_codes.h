// The values WMI gives a few properties a meaning by: what a provider writes and what the views
// test for. Each is written here once.
#pragma once

#include <cstdint>
#include <string_view>

namespace sysinfo {

// MSFT_PhysicalDisk.MediaType.
inline constexpr std::uint64_t MEDIA_TYPE_UNSPECIFIED = 0;
inline constexpr std::uint64_t MEDIA_TYPE_HDD = 3;
inline constexpr std::uint64_t MEDIA_TYPE_SSD = 4;

// Win32_NetworkAdapter.NetConnectionStatus.
inline constexpr std::uint64_t NET_STATUS_DISCONNECTED = 0;
inline constexpr std::uint64_t NET_STATUS_CONNECTED = 2;
inline constexpr std::uint64_t NET_STATUS_MEDIA_DISCONNECTED = 7;

// Win32_NetworkAdapter.AdapterType of a wired adapter.
inline constexpr std::string_view ADAPTER_TYPE_ETHERNET = "Ethernet 802.3";

// MSNdis_PhysicalMediumType.NdisPhysicalMediumType (NDIS_PHYSICAL_MEDIUM). Through this
// class NDIS reports a wired 802.3 adapter as unspecified (0), for old readers; 802.3 (14) is
// what the newer query and the Linux provider give. Every other medium is no wired port.
inline constexpr std::uint64_t PHYSICAL_MEDIUM_UNSPECIFIED = 0;
inline constexpr std::uint64_t PHYSICAL_MEDIUM_802_3 = 14;

// WmiMonitorConnectionParams.VideoOutputTechnology of a display built into the computer
// (D3DKMDT_VOT_INTERNAL).
inline constexpr std::uint64_t VIDEO_OUTPUT_INTERNAL = 0x80000000u;

// Win32_PnPEntity.Service of the USB video class driver (Linux: uvcvideo).
inline constexpr std::string_view SERVICE_USB_VIDEO = "usbvideo";

}  // namespace sysinfo
