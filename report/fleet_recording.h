// A recording as the fleet table and the HTML page read it: loaded through the recording
// loader, replayed, and shown through the four views. Every call to the loader from the
// fleet table is in this file.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/recorded/recording.h"
#include "views/machine_access.h"
#include "views/model.h"

namespace report {

struct FleetRecording {
    std::shared_ptr<const sysinfo::recorded::Recording> recording;  // unset when refused
    // Refused: the loader's message ("is not JSON (at byte 12)"), and whether it was a
    // report of another schema than this program reads.
    std::string refusal;
    std::optional<std::int64_t> other_schema;
    bool older_schema = false;  // other_schema is older than the one this program reads
};

FleetRecording load_fleet_recording(const std::filesystem::path& path);
FleetRecording parse_fleet_recording(std::string_view bytes);

// The text of the recording's first failure, in the order the report's "errors" lists them;
// nullopt when nothing failed.
std::optional<std::string> first_failure(const sysinfo::recorded::Recording& recording);

// The report would have ended with status 1: the default namespace or the operating-system
// facts could not be opened.
bool recorded_incomplete(const sysinfo::recorded::Recording& recording);

// The four views of the recorded machine in menu order, each composed as the report composes
// it (guarded; every text a display text).
using MachineViews = std::array<views::View, 4>;
MachineViews recorded_views(const std::shared_ptr<const sysinfo::recorded::Recording>& recording);

// The views of any machine: the four views composed from its sources.
MachineViews compose_views(const views::MachineAccess& sources);

}  // namespace report
