/*
 * Reads the image size from two fixed bytes once length, header and checksum have passed; bytes
 * after the first 128 are ignored.
 */
#include "edid.h"

namespace sysinfo::lnx {

std::optional<EdidImageSize> edid_image_size(std::string_view edid) {
    constexpr unsigned char HEADER[8] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    if (edid.size() < 128) return std::nullopt;
    // Without the cast, 0xff in a signed char would be -1 and never equal 255.
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(edid[i]) != HEADER[i]) return std::nullopt;
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i) sum += static_cast<unsigned char>(edid[i]);
    if (sum % 256 != 0) return std::nullopt;
    return EdidImageSize{static_cast<std::uint8_t>(edid[21]), static_cast<std::uint8_t>(edid[22])};
}

}  // namespace sysinfo::lnx
