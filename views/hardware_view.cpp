// The hardware view: the sectioned machine report and the operating-system card; its two
// buttons. Two steps are guarded as a whole (storage, screen size). Every other fact that
// cannot be read shows "N/A" in its place and the rest of the report still shows; where a
// unit follows a number ("GB", "Units", "Controller"), "N/A" replaces number and unit together.

#include <cstdint>
#include <string>
#include <vector>

#include "buttons.h"
#include "hardware_rules.h"
#include "text.h"
#include "view_support.h"
#include "views.h"

namespace views {

namespace {

using sysinfo::Connection;
using sysinfo::Instances;
using sysinfo::Value;

// Divisors for the sizes in this view: the "GB" and "TB" written are the binary 2^30 and 2^40
// bytes.
constexpr std::uint64_t GIB = std::uint64_t{1} << 30;
constexpr std::uint64_t TIB = std::uint64_t{1} << 40;
constexpr std::string_view DEFAULT = sysinfo::NAMESPACE_DEFAULT;

// The returned row lies inside holder, so the caller declares the list first and keeps it while it
// reads the row. An empty list throws, and report turns that into "N/A" for the one fact.
const sysinfo::Instance& first_of(Connection* w, std::string_view class_name,
                                  std::vector<std::string> properties, Instances& holder) {
    holder = detail::connection(w, DEFAULT).instances(class_name, properties);
    return sysinfo::first(holder, class_name);
}

std::string product(Connection* w) {
    Instances list;
    return text_of(first_of(w, "Win32_ComputerSystem", {"Model"}, list).get("Model"));
}

// A null serial number cannot be trimmed: it reads as "N/A".
std::string read_serial_number(Connection* w) {
    Instances list;
    auto serial = serial_number(first_of(w, "Win32_BIOS", {"SerialNumber"}, list));
    // No serial is no failure: said as one without an exception (a virtual machine's BIOS).
    if (!serial) return std::string(NOT_AVAILABLE);
    return *serial;
}

std::string board(Connection* w) {
    Instances list;
    return board_name(first_of(w, "Win32_BaseBoard", {"Manufacturer", "Product"}, list));
}

std::string processor(Connection* w) {
    Instances list;
    return text_of(first_of(w, "Win32_Processor", {"Name"}, list).get("Name"));
}

std::string memory(sysinfo::OsFacts* os) {
    const std::uint64_t bytes = detail::os_facts(os).total_physical_memory();
    return std::to_string(divide_round_half_even(bytes, GIB)) + " GB";
}

// "4 GB", "Shared GB" for no dedicated memory, "N/A" for a value that is no whole number.
std::string vram_text(const Value& value) {
    const AdapterMemory memory = adapter_memory(value);
    // Shared is asked first because its bytes are unset too; the other way round it would read
    // "N/A".
    if (memory.shared) return "Shared GB";
    if (!memory.bytes) return std::string(NOT_AVAILABLE);
    return std::to_string(divide_round_half_even(*memory.bytes, GIB)) + " GB";
}

std::string graphics_block(Connection* w) {
    auto adapters =
        detail::connection(w, DEFAULT).instances("Win32_VideoController", {"Name", "AdapterRAM"});
    // Appended line by line into the block, no list of lines beside it.
    std::string block;
    for (const auto& adapter : adapters) {
        // The line feed goes before every line but the first, so the block has none at its end.
        // With no adapters it stays empty.
        if (!block.empty()) block += '\n';
        block += BULLET;
        block += text_of(adapter.get("Name"));
        block += " (VRAM: " + vram_text(adapter.get("AdapterRAM")) + ")";
    }
    return block;
}

std::string resolution(Connection* w) {
    const Instances list = detail::connection(w, DEFAULT)
                               .instances("Win32_VideoController", {"CurrentHorizontalResolution",
                                                                    "CurrentVerticalResolution"});
    // This test has to come before resolution_controller, which throws for an empty list. The row
    // that function returns lies inside list.
    if (list.empty()) return std::string(NOT_AVAILABLE);  // no controller, no screen
    const auto& shown = resolution_controller(list);
    return text_of(shown.get("CurrentHorizontalResolution")) + "x" +
           text_of(shown.get("CurrentVerticalResolution"));
}

std::string camera_block(Connection* w) {
    auto entities =
        detail::connection(w, DEFAULT).instances("Win32_PnPEntity", {"Service", "Caption"});
    // Left empty when no entity is a camera; report writes "N/A" for that.
    std::string block;
    for (const auto& entity : entities) {
        if (!is_camera(entity)) continue;
        if (!block.empty()) block += '\n';
        block += BULLET;
        block += text_of(entity.get("Caption"));
    }
    return block;
}

// Each line ends with a line feed; the report trims the last one.
std::string storage_block(Connection* w_storage) {
    auto disks = detail::connection(w_storage, sysinfo::NAMESPACE_STORAGE)
                     .instances("MSFT_PhysicalDisk", {"MediaType", "Size"});
    std::string block;
    for (const auto& disk : disks) {
        const auto size = whole_number(disk.get("Size"));
        // One disk without a usable size gives up the whole block, lines already written included,
        // and guarded_storage_block puts its single line in place.
        if (!size) throw sysinfo::WmiError("MSFT_PhysicalDisk has no usable Size");
        // The terabyte test looks at the unrounded size: 999.5 GB is still written in GB.
        const std::string capacity =
            *size >= 1000 * GIB ? std::to_string(divide_round_half_even(*size, TIB)) + " TB"
                                : std::to_string(divide_round_half_even(*size, GIB)) + " GB";
        // A disk of 1,000,204,886,016 bytes is 931.5 GiB, below the limit of 1000, and reads "932
        // GB"; one of 2,000,398,934,016 bytes is 1.82 TiB and reads "2 TB". At the limit itself
        // the quotient is 0.98, so "0 TB" cannot appear.
        block += std::string(BULLET) + std::string(disk_kind(disk.get("MediaType"))) + " " +
                 capacity + "\n";
    }
    return block;
}

// Any standard exception ends in this one line, an unusable Size as well as a failed query, so the
// rest of the report is not touched.
std::string guarded_storage_block(Connection* w_storage) {
    try {
        return storage_block(w_storage);
    } catch (const std::exception&) {
        return std::string(BULLET) + "Storage info (Admin Required)";
    }
}

UsbCounts read_usb_counts(Connection* w) {
    return usb_counts(detail::connection(w, DEFAULT).instances("Win32_USBController", {"Name"}));
}

std::string lan_line(Connection* w, Connection* w_root) {
    const auto name = read_lan_port_name(detail::connection(w, DEFAULT), w_root);
    // Finding no port is an answer, written as "Not detected"; a failed adapter query throws
    // instead, and report writes "N/A" for it.
    if (name) return std::string(BULLET) + "LAN Port (RJ-45): " + *name;
    return std::string(BULLET) + "LAN Port: Not detected";
}

// Reads the facts first, behind separate guards, and only then writes the text, so one failed read
// costs only its own line or block. get_display_size and guarded_storage_block need no wrapper
// because they catch for themselves.
std::string report(const MachineAccess& s) {
    const std::string product_text = detail::or_not_available([&] { return product(s.w); });
    const std::string serial_text =
        detail::or_not_available([&] { return read_serial_number(s.w); });
    const std::string board_text = detail::or_not_available([&] { return board(s.w); });
    const std::string cpu_text = detail::or_not_available([&] { return processor(s.w); });
    const std::string memory_text = detail::or_not_available([&] { return memory(s.os); });
    const std::string graphics = detail::or_not_available([&] { return graphics_block(s.w); });
    const std::string screen = get_display_size(s.w_root);
    const std::string resolution_text = detail::or_not_available([&] { return resolution(s.w); });
    std::string cameras = detail::or_not_available([&] { return camera_block(s.w); });
    const std::string storage = guarded_storage_block(s.w_storage);

    // The texts start as "N/A" and are replaced only after the one query behind them has returned,
    // so a failure leaves all three as they are.
    std::string usb3 = "N/A", usb2 = "N/A", type_c = "N/A";
    try {
        const UsbCounts counts = read_usb_counts(s.w);
        usb3 = std::to_string(counts.usb3) + " Units";
        usb2 = std::to_string(counts.usb2) + " Units";
        // No Type-C match reads "Shared Controller", not a zero; two matches read "2 Controller".
        type_c =
            (counts.type_c ? std::to_string(counts.type_c) : std::string("Shared")) + " Controller";
    } catch (const std::exception&) {
    }
    std::string lan;
    // The fallback brings its own bullet and label, since lan_line writes the whole line and not
    // just the value.
    try {
        lan = lan_line(s.w, s.w_root);
    } catch (const std::exception&) {
        lan = std::string(BULLET) + "LAN Port: N/A";
    }

    // Must come after the read and before the text is put together: an empty block, no camera
    // found, becomes "N/A" just like a failed read.
    cameras = trim_space(cameras);
    if (cameras.empty()) cameras = NOT_AVAILABLE;

    const std::string sep(SEPARATOR);
    const std::string bullet(BULLET);
    std::string r;
    r += "MODEL & MAINBOARD\n" + sep + "\n";
    r += "Product: " + product_text + "\n";
    r += "S/N: " + serial_text + "\n";
    r += "Board: " + board_text + "\n\n";
    r += "GRAPHICS (GPU)\n" + sep + "\n";
    r += trim_space(graphics) + "\n\n";
    r += "DISPLAY & CAMERA\n" + sep + "\n";
    r += "Screen Size: " + screen + "\n";
    r += "Resolution: " + resolution_text + "\n";
    r += "Camera:\n" + cameras + "\n\n";
    r += "PROCESSOR & RAM\n" + sep + "\n";
    r += "CPU: " + cpu_text + "\n";
    r += "Total RAM: " + memory_text + "\n\n";
    r += "STORAGE (PHYSICAL DISK)\n" + sep + "\n";
    r += trim_space(storage) + "\n\n";
    r += "I/O PORTS & CONTROLLERS\n" + sep + "\n";
    r += bullet + "USB 3.0/3.1+ (xHCI) : " + usb3 + "\n";
    r += bullet + "USB 2.0 (EHCI) : " + usb2 + "\n";
    r += bullet + "USB Type-C : " + type_c + "\n";
    r += lan;
    return r;
}

std::string operating_system(sysinfo::OsFacts* os) {
    // Name and build come from one call, so they fail together and both lines fall back at once.
    try {
        const sysinfo::OsIdentity id = detail::os_facts(os).os_identity();
        return "OS Name: " + os_name(id) + "\nBuild: " + id.version;
    } catch (const std::exception&) {
        return "OS Name: N/A\nBuild: N/A";
    }
}

}  // namespace

// Three things end in "N/A": no connection, a failed monitor query, and no usable diagonal. A
// found diagonal is held in tenths, so 156 stands for 15.6 inches.
std::string get_display_size(sysinfo::Connection* w_root) {
    if (!w_root) return std::string(NOT_AVAILABLE);
    try {
        if (const auto tenths = read_screen_diagonal_tenths(*w_root))
            return tenths_text(*tenths) + " inch";
    } catch (const std::exception&) {
    }
    return std::string(NOT_AVAILABLE);
}

ActionRow hardware_actions() {
    return ActionRow{0,
                     {Button{button_texts().hardware_left, Side::Left,
                             Launch{Launch::Kind::SettingsPage, "ms-settings:about"}},
                      Button{button_texts().hardware_right, Side::Right,
                             Launch{Launch::Kind::Program, "msinfo32.exe"}}}};
}

std::vector<Card> hardware_view(const MachineAccess& sources) {
    // Moved in, not copied from a list in braces: the report can be as long as its lists.
    std::vector<Card> cards;
    // The status stays empty, which means absent: a failed read shows within the content, and both
    // cards are made either way.
    cards.push_back(Card{"HARDWARE INFORMATION", report(sources), ""});
    cards.push_back(Card{"OPERATING SYSTEM", operating_system(sources.os), ""});
    return cards;
}

}  // namespace views
