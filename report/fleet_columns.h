// The columns of the fleet table, named once: what --sort knows, the headings of the text,
// CSV and HTML tables, and the cells of one machine's row.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace report {

enum class FleetColumn {
    Host,
    Status,
    Model,
    Serial,
    Cpu,
    Ram,
    Graphics,
    Disks,
    Screen,
    Os,
    Ipv4,
    Battery,
    Drivers,
    Taken,
};

struct FleetColumnEntry {
    FleetColumn column;
    std::string_view id;       // --sort's name: "ram"
    std::string_view heading;  // "RAM"
};

inline constexpr std::array<FleetColumnEntry, 14> FLEET_COLUMNS{{
    {FleetColumn::Host, "host", "Host"},
    {FleetColumn::Status, "status", "Status"},
    {FleetColumn::Model, "model", "Model"},
    {FleetColumn::Serial, "serial", "S/N"},
    {FleetColumn::Cpu, "cpu", "CPU"},
    {FleetColumn::Ram, "ram", "RAM"},
    {FleetColumn::Graphics, "graphics", "Graphics"},
    {FleetColumn::Disks, "disks", "Disks"},
    {FleetColumn::Screen, "screen", "Screen"},
    {FleetColumn::Os, "os", "OS"},
    {FleetColumn::Ipv4, "ipv4", "Primary IP"},
    {FleetColumn::Battery, "battery", "Battery"},
    {FleetColumn::Drivers, "drivers", "Drivers"},
    {FleetColumn::Taken, "taken", "Taken"},
}};

// One machine's row: every cell a display text (views::display_text), "" where there is
// nothing to show (a machine whose collection failed has its host and status only).
struct FleetRow {
    std::array<std::string, FLEET_COLUMNS.size()> cells;
    bool ok = false;  // the status is "ok"

    std::string& operator[](FleetColumn c) { return cells[static_cast<std::size_t>(c)]; }
    const std::string& operator[](FleetColumn c) const {
        return cells[static_cast<std::size_t>(c)];
    }
};

// The column whose id is `id`, or nullptr.
const FleetColumnEntry* find_fleet_column(std::string_view id);

// "host, status, model, ...".
std::string fleet_column_ids();

// Rows in the order of `column`, ties by host. Digits compare as numbers ("8 GB" before
// "16 GB", "pc2" before "pc10"), so sizes and numbered host names sort as a person expects.
bool fleet_row_before(const FleetRow& a, const FleetRow& b, FleetColumn column);

}  // namespace report
