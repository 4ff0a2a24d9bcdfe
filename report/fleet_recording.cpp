/*
 * Turns a recording, given as a path or as bytes, into the four views, and tells what failed on
 * the recorded machine. Both loaders go through guarded_load, which stores a refusal in the fields
 * of FleetRecording, so callers test its recording pointer before use. recorded_views then replays
 * the facts and connections and hands them to compose_views.
 */
#include "fleet_recording.h"

#include <exception>

#include "sysinfo/connections.h"
#include "sysinfo/read_scope.h"
#include "sysinfo/recorded/recording_file.h"
#include "views/present.h"
#include "views/view_table.h"

namespace report {

namespace {

namespace rec = sysinfo::recorded;

// Only a RecordingError becomes a refusal; another exception passes on to the caller.
template <typename Load>
FleetRecording guarded_load(Load&& load) {
    FleetRecording out;
    try {
        out.recording = std::make_shared<const rec::Recording>(load());
    } catch (const rec::RecordingError& e) {
        out.refusal = e.what();
        out.other_schema = e.schema;
        out.older_schema = out.other_schema && *out.other_schema < rec::SCHEMA_VERSION;
    }
    return out;
}

}  // namespace

FleetRecording load_fleet_recording(const std::filesystem::path& path) {
    return guarded_load([&] { return rec::load_recording(path); });
}

FleetRecording parse_fleet_recording(std::string_view bytes) {
    return guarded_load([&] { return rec::parse_recording(bytes); });
}

std::optional<std::string> first_failure(const rec::Recording& recording) {
    for (const auto& name_space : recording.namespaces) {
        if (name_space.error) return name_space.error->text;
        for (const auto& c : name_space.classes)
            if (c.error) return c.error->text;
    }
    if (recording.os_error) return recording.os_error->text;
    for (const auto& [name, fact] : recording.os)
        if (fact.error) return fact.error->text;
    return std::nullopt;
}

// Only the first namespace counts here: an error in a later one does not make the recording
// incomplete.
bool recorded_incomplete(const rec::Recording& recording) {
    return recording.os_error ||
           (!recording.namespaces.empty() && recording.namespaces.front().error);
}

MachineViews compose_views(const views::MachineAccess& sources) {
    MachineViews out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = views::present(views::VIEW_TABLE[i], sources);
        out[i].actions.reset();  // its buttons would open the reader's tools, not that machine's
    }
    return out;
}

MachineViews recorded_views(const std::shared_ptr<const rec::Recording>& recording) {
    const sysinfo::ReadScope reads;
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        os = rec::replay_os_facts(recording);
    } catch (const std::exception&) {
        // The views say so, as they did on the recorded machine.
    }
    // opened owns the connections behind the raw pointers given to compose_views, so it must live
    // until that call returns, as must os.
    const sysinfo::OpenedConnections opened = sysinfo::open_guarded(
        [&] { return sysinfo::open_connections(rec::replay_connect(recording)); });
    const sysinfo::NamespaceConnections& c = opened.connections;
    return compose_views({c.w.get(), c.w_root.get(), c.w_storage.get(), os.get()});
}

}  // namespace report
