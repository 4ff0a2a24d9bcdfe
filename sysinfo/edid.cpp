/*
 * Reads a screen's size from EDID bytes and uses it to replace the centimetres of a WMI monitor
 * instance with millimetres. edid_image_size checks and parses the block, screen_millimetres
 * decides whether its finer size fits, and mend_screen_size stores it. The replaced value is kept
 * in each property's Origin, and screen_size_in_millimetres takes that as the sign that the unit
 * has changed.
 */
#include "edid.h"

namespace sysinfo {

namespace {

constexpr std::uint64_t MM_SLACK = 10;  // a truncated centimetre is at most 9.x mm short

// The values are unsigned, so the smaller is taken from the larger. 344 mm against 34 cm is 4 off
// and passes; 355 mm is 15 off and does not.
bool near(std::uint64_t mm, std::uint64_t cm) {
    const std::uint64_t tens = cm * 10;
    return mm > tens ? mm - tens <= MM_SLACK : tens - mm <= MM_SLACK;
}

}  // namespace

std::optional<EdidImageSize> edid_image_size(std::string_view edid) {
    constexpr unsigned char HEADER[8] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    // Covers every index read below; bytes after the first 128 are ignored.
    if (edid.size() < 128) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(edid[i]); };
    for (int i = 0; i < 8; ++i)
        if (byte(i) != HEADER[i]) return std::nullopt;
    // The last byte of an EDID block is a checksum that brings the sum of all 128 to a multiple of
    // 256.
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i) sum += byte(i);
    if (sum % 256 != 0) return std::nullopt;
    // The millimetres stay 0 unless a timing follows, and screen_millimetres takes 0 as not given.
    EdidImageSize size{byte(0x15), byte(0x16), 0, 0};
    constexpr std::size_t DTD = 0x36;
    if (byte(DTD) != 0 ||
        byte(DTD + 1) != 0) {  // a pixel clock: a timing, not a display descriptor
        // Byte 14 holds the upper four bits of both sizes, the width's in its high half: a low
        // byte of 88 with 0x11 there gives 88 + 1 * 256 = 344 mm.
        size.width_mm = static_cast<std::uint16_t>(byte(DTD + 12) + (byte(DTD + 14) >> 4) * 256);
        size.height_mm = static_cast<std::uint16_t>(byte(DTD + 13) + (byte(DTD + 14) & 0x0F) * 256);
    }
    return size;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> screen_millimetres(std::uint64_t width_cm,
                                                                          std::uint64_t height_cm,
                                                                          std::uint64_t width_mm,
                                                                          std::uint64_t height_mm) {
    if (width_mm == 0 || height_mm == 0) return std::nullopt;
    if (near(width_mm, width_cm) && near(height_mm, height_cm))
        return std::pair{width_mm, height_mm};
    // Both centimetre sizes are given but disagree, so nothing is replaced. With either of them
    // zero the millimetres stand: 0 x 0 cm and 344 x 194 mm gives 344 x 194.
    if (width_cm > 0 && height_cm > 0) return std::nullopt;
    return std::pair{width_mm, height_mm};
}

void mend_screen_size(Instance& monitor, const EdidImageSize& edid) {
    const Value& width = monitor.get("MaxHorizontalImageSize");
    const Value& height = monitor.get("MaxVerticalImageSize");
    // A null size counts as not given, as a zero does.
    const auto width_cm = is_null(width) ? std::optional<std::uint64_t>{0} : as_unsigned(width);
    const auto height_cm = is_null(height) ? std::optional<std::uint64_t>{0} : as_unsigned(height);
    // A size that is neither null nor readable as an unsigned number leaves the monitor as it was.
    if (!width_cm || !height_cm) return;
    const auto mm = screen_millimetres(*width_cm, *height_cm, edid.width_mm, edid.height_mm);
    if (!mm) return;
    for (auto [name, value] : {std::pair{"MaxHorizontalImageSize", mm->first},
                               std::pair{"MaxVerticalImageSize", mm->second}}) {
        Origin origin = monitor.origin(name);
        origin.absent = false;
        // Has to be read before `set` overwrites the property.
        origin.unmended = monitor.get(name);
        monitor.set(name, Value{value}, std::move(origin));
    }
}

bool screen_size_in_millimetres(const Instance& monitor) {
    // mend_screen_size marks both properties together, so one mark alone does not count.
    return monitor.origin("MaxHorizontalImageSize").unmended.has_value() &&
           monitor.origin("MaxVerticalImageSize").unmended.has_value();
}

}  // namespace sysinfo
