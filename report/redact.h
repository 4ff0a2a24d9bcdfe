// --redact: a recording without what identifies the machine or its owner, for a file that is
// sent to someone. Each such value becomes the one visible placeholder, so the recording still
// replays (the views show "[redacted]") and its summary, made from it, holds no original.
#pragma once

#include <string_view>

#include "sysinfo/recorded/recording.h"

namespace report {

inline constexpr std::string_view REDACTED = "[redacted]";

// Replaces, where they hold text (a null stays null): machine.host; os.HostName and
// os.HostIPv4; Win32_BIOS.SerialNumber; Win32_NetworkAdapterConfiguration.MACAddress and every
// address of IPAddress, DefaultIPGateway and DNSServerSearchOrder; the Caption of every
// Win32_PnPEntity that is no camera (the views show only cameras'); a Win32_PnPSignedDriver
// DeviceName that is a name a person gave ("Ana's iPhone", "Ana’s AirPods"). Each replaced
// text but a Caption is replaced inside every recorded failure's text too.
void redact(sysinfo::recorded::Recording& recording);

}  // namespace report
