// A recording of a machine: every class the views read with its answer (the instances or the
// error), and the operating-system facts, each with its error where it failed. The report
// writes it as JSON (schema 2, docs/report-json.md); replay answers the same Connection and
// OsFacts interfaces from it, so the views cannot tell a recorded machine from a live one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace sysinfo::recorded {

// A failure as recorded: the HRESULT on Windows (none elsewhere) and the text a person reads.
struct Failure {
    std::optional<std::uint32_t> code;
    std::string text;
    // A class's query that failed while its results were read: it had delivered this many
    // instances (the class holds them). None: the query itself failed.
    std::optional<std::uint64_t> after;
};

struct Class {
    std::string name;
    std::optional<Failure> error;  // the query failed: no instances, or those before `after`
    Instances instances;
};

// A query that failed after some of its instances: how a replayed class with `after` fails.
// The views see a failed query, as on the recorded machine; a recording of the replay keeps
// the instances and the count.
class IncompleteQuery : public WmiError {
  public:
    IncompleteQuery(const Failure& failure, Instances delivered)
        : WmiError(failure.text, failure.code), delivered_(std::move(delivered)) {}
    const Instances& delivered() const { return delivered_; }

  private:
    Instances delivered_;
};

struct Namespace {
    std::string name;              // "root\\cimv2"
    std::optional<Failure> error;  // it could not be opened: no classes
    std::vector<Class> classes;
};

struct Fact {
    Value value;
    std::optional<Failure> error;
};

// Who took the recording, where and when.
struct Taken {
    std::string when;  // UTC, ISO 8601 to the second
    std::optional<std::string> host;
    std::string platform;  // "windows" or "linux"
    std::string program_name;
    std::string program_version;
};

// The OS facts in the order they are recorded.
inline constexpr const char* OS_FACT_NAMES[] = {
    "TotalPhysicalMemory", "Name", "Release", "Version", "HostName", "HostIPv4"};

struct Recording {
    Taken taken;
    std::vector<Namespace> namespaces;
    std::optional<Failure> os_error;  // the OS facts could not be opened at all
    std::vector<std::pair<std::string, Fact>> os;
    // A file's own `summary` (JSON text), which replay ignores: read back only to tell a file
    // changed after it was recorded. Unset for a file without one and for a live machine.
    std::optional<std::string> file_summary;

    const Fact* fact(std::string_view name) const;
};

// The failure being handled, as recorded (called from inside a catch block).
Failure current_failure();

// Reads every class of the catalog from each namespace (each opened on its own, so one that
// fails hides none of the others) and every OS fact. `os` may be null: the facts could not be
// opened, for the reason in `os_error`. Never throws but for lack of memory.
Recording take_recording(const ConnectFunction& connect, OsFacts* os,
                         const std::optional<Failure>& os_error = std::nullopt);

// The recorded machine as a live one: a namespace opens or fails as it did, each class gives
// its recorded instances or throws its recorded error, a class not recorded has no instances.
ConnectFunction replay_connect(std::shared_ptr<const Recording> recording);
// The recorded facts; throws the recorded error where one failed, and the recorded os_error
// when the facts could not be opened at all.
std::unique_ptr<OsFacts> replay_os_facts(std::shared_ptr<const Recording> recording);

}  // namespace sysinfo::recorded
