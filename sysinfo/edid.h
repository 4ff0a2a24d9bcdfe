// The screen size an EDID states, and which of its two forms the screen size is read from.
// Both platforms read the same bytes (sysfs on Linux, the monitor's registry key on Windows)
// and apply the same choice, so a monitor shows one size wherever it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "wmi.h"

namespace sysinfo {

struct EdidImageSize {
    // The basic block (bytes 0x15, 0x16): whole centimetres, truncated by most panel makers;
    // 0 x 0 when not given, one of them 0 for the aspect-ratio form.
    std::uint8_t width_cm = 0;
    std::uint8_t height_cm = 0;
    // The first detailed timing descriptor's image size (0 x 0 without one).
    std::uint16_t width_mm = 0;
    std::uint16_t height_mm = 0;
};

// The sizes from a base block with a valid header and checksum; nullopt for anything shorter
// than 128 bytes or damaged.
std::optional<EdidImageSize> edid_image_size(std::string_view edid);

// The millimetres to show instead of the centimetres, or nullopt where the centimetres stand:
// the descriptor's size when it agrees with the centimetres (each within 10 mm of cm x 10), or
// when the centimetres are not a size (a zero) and the millimetres are.
std::optional<std::pair<std::uint64_t, std::uint64_t>> screen_millimetres(std::uint64_t width_cm,
                                                                          std::uint64_t height_cm,
                                                                          std::uint64_t width_mm,
                                                                          std::uint64_t height_mm);

// A WmiMonitorBasicDisplayParams instance with the EDID's millimetres applied: where
// screen_millimetres chooses them, MaxHorizontalImageSize and MaxVerticalImageSize hold the
// millimetres and keep the provider's centimetres as their unmended origin (the recording's
// `mended`). Centimetres that are no whole number leave the instance as it is.
void mend_screen_size(Instance& monitor, const EdidImageSize& edid);

// Whether the instance's image sizes are the millimetres mend_screen_size put there.
bool screen_size_in_millimetres(const Instance& monitor);

}  // namespace sysinfo
