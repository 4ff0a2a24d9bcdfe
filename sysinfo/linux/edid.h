// The few EDID facts the program reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sysinfo::lnx {

struct EdidImageSize {
    std::uint8_t width_cm = 0;  // 0: not given (projectors, some TVs)
    std::uint8_t height_cm = 0;
};

// The image size from a base block with a valid header and checksum; nullopt for anything
// shorter than 128 bytes or damaged.
std::optional<EdidImageSize> edid_image_size(std::string_view edid);

}  // namespace sysinfo::lnx
