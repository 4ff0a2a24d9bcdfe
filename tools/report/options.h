// The command line of tovaro-report.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "report_views.h"

namespace report {

struct Options {
    enum class Mode { Text, Json, Help, Version };
    Mode mode = Mode::Text;
    // The views to print, each once, in the order first named; all four when none is named.
    std::vector<const ReportView*> views;
};

// A command line that cannot be used: one line naming the argument at fault.
struct UsageError {
    std::string message;
};

// `arguments` without the program name. --help and --version win over everything else that
// is valid; any unknown or malformed argument is an error, whatever else is given.
std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments);

std::string help_text();
std::string version_text();

}  // namespace report
