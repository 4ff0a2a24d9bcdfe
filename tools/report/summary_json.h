// The report's `summary`: facts the views show, under plain keys and in plain units (bytes,
// not "16 GB"), for scripts. Built from the recording through the same sources the views read,
// so a recorded machine has the summary of the live one.
#pragma once

#include <nlohmann/json.hpp>

#include "json_out.h"
#include "sysinfo/recorded/recording.h"

namespace report {

nlohmann::ordered_json summary_json(const sysinfo::recorded::Recording& recording);
// The same, written as it goes: the drivers are never held as a document.
void write_summary(JsonOut& out, const sysinfo::recorded::Recording& recording);

}  // namespace report
