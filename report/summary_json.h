// The report's `summary`: facts the views show, under plain keys and in plain units (bytes,
// not "16 GB"), for scripts. Built from the recording through the same sources the views read,
// so a recorded machine has the summary of the live one.
#pragma once

#include "json_out.h"
#include "sysinfo/recorded/recording.h"

namespace report {

// Written as it goes: the lists (as long as the recording's classes) are never held as a
// document, each item made as it is written.
void write_summary(JsonOut& out, const sysinfo::recorded::Recording& recording);

// The summary's text as the report holds it, one level in (as a file this program wrote holds
// it), for writing it again with JsonOut::laid_out.
std::string summary_text(const sysinfo::recorded::Recording& recording);

}  // namespace report
