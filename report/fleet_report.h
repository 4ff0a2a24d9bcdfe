// --fleet DIR: one table of the machines of a collection folder (fleet_folder.h), one row per
// machine whatever went wrong with it, as text, CSV or HTML.
#pragma once

#include "options.h"
#include "run_report.h"

namespace report {

// The folder is listed here (a folder that cannot be listed is a usage error); the table is
// written by the outcome's stream, each recording read, shown and let go in turn, so memory
// stays bounded by the largest recording however many machines the folder holds.
Outcome fleet_outcome(const Options& options);

}  // namespace report
