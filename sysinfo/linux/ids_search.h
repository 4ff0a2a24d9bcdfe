// Ids looked up in one pci.ids or usb.ids file. Vendor lines are the only lines that begin
// with four hex digits; devices are indented by a tab, subsystems by two, comments start with
// '#', and the later sections (classes, languages, HID usages) start with letters. The files
// keep vendors, and each vendor's devices, sorted by id, which a binary search uses; an
// unsorted or damaged file is searched by its bytes where the order fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "windowed_file.h"

namespace sysinfo::lnx {

class IdsSearch {
  public:
    static constexpr std::size_t NOT_FOUND = WindowedFile::NOT_FOUND;

    struct Vendor {
        std::size_t body = 0;  // the line after the vendor's
        std::optional<std::string> name;
        std::optional<std::size_t> end;  // the next vendor's or section's line, once known
    };

    explicit IdsSearch(WindowedFile& text) : text_(text) {}

    std::optional<Vendor> vendor(std::uint16_t id);
    // The start of the device's line ("\t<id>  name") in the vendor's block, or NOT_FOUND.
    std::size_t device_line(Vendor& vendor, std::uint16_t device);
    // The name on a device's line, or that of its subsystem's entry when there is one.
    std::optional<std::string> device_name(std::size_t line, std::optional<std::uint16_t> subvendor,
                                           std::optional<std::uint16_t> subdevice);

  private:
    // The start of the first vendor or section line at or after `pos` (a line start) and
    // before `hi`; `hi` when there is none.
    std::size_t next_top_line(std::size_t pos, std::size_t hi);
    std::size_t sorted_search(std::size_t lo, std::size_t hi, std::size_t depth, std::uint16_t id);
    std::size_t scan_for_vendor(std::uint16_t id);
    std::size_t scan_for_device(const Vendor& vendor, std::uint16_t device);

    WindowedFile& text_;
    // Stretches [start, end) of the text known to hold no vendor or section line, each found
    // by one walk: a binary search that lands in Intel's block (thousands of lines) walks it
    // to its end once, and no later search walks it again.
    std::map<std::size_t, std::size_t> no_top_lines_;
};

}  // namespace sysinfo::lnx
