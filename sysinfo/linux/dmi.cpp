// Win32_ComputerSystem, Win32_BIOS and Win32_BaseBoard from the firmware's DMI tables.
// Values are kept as the firmware gives them, placeholders such as "To be filled by O.E.M."
// included: that is what the firmware says, and what Windows shows too.
#include "readers.h"

namespace sysinfo::lnx {
namespace {

Value dmi_value(const Root& root, std::string_view file) {
    // product_serial is readable by root only: for other users this is null.
    auto text = read_line(root / ("/sys/class/dmi/id/" + std::string(file)));
    if (!text) return Value{};
    return *text;
}

}  // namespace

Instances read_computer_system(const Root& root) {
    Value model = dmi_value(root, "product_name");
    if (is_null(model)) {
        // ARM boards and other machines without DMI name themselves in the device tree
        // (a NUL-terminated string, which read_line trims).
        if (auto text = read_line(root / "/sys/firmware/devicetree/base/model")) model = *text;
    }
    Instance system;
    system.set("Model", std::move(model));
    system.set("Manufacturer", dmi_value(root, "sys_vendor"));
    return {std::move(system)};
}

Instances read_bios(const Root& root) {
    Instance bios;
    bios.set("SerialNumber", dmi_value(root, "product_serial"));
    bios.set("Manufacturer", dmi_value(root, "bios_vendor"));
    bios.set("SMBIOSBIOSVersion", dmi_value(root, "bios_version"));
    return {std::move(bios)};
}

Instances read_base_board(const Root& root) {
    Instance board;
    board.set("Manufacturer", dmi_value(root, "board_vendor"));
    board.set("Product", dmi_value(root, "board_name"));
    return {std::move(board)};
}

}  // namespace sysinfo::lnx
