// What happened when a machine was collected, from the playbook's status note (HOST.status.json)
// or from the result `ansible -t DIR` keeps for an ad-hoc command (the file HOST).
//
// A status note, as the shipped playbooks write it:
//   {"host": "pc1", "result": "ok" | "exit" | "unreachable" | "not installed" | "timed out"
//    | "failed", "exit_status": 1 or null, "stderr": "...", "message": "..."}
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

struct Collection {
    enum class Result { Ok, Exit, Unreachable, NotInstalled, TimedOut, Failed };
    Result result = Result::Ok;
    std::optional<std::int64_t> exit_status;
    std::string stderr_text;  // the program's standard error, raw
    std::string message;      // Ansible's message, raw
    // From an ad-hoc result: the program's standard output, the recording when it ran.
    std::optional<std::string> output;
};

// The note or result parsed; nullopt with `error` set when the bytes are neither.
std::optional<Collection> parse_status_note(std::string_view bytes, std::string& error);
std::optional<Collection> parse_adhoc_result(std::string_view bytes, std::string& error);

// The status cell of a collection that brought no usable recording: "unreachable: ...",
// "not installed", "timed out", "exit 3: ..."; the first line of each outside text only, made
// a display text. Empty for Ok and for exit 1 (the recording tells the rest).
std::string collection_failure(const Collection& collection);

}  // namespace report
