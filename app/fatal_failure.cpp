/*
 * Reports a fatal failure on standard error once per process and gives the exit status. Both
 * functions share one flag, which later calls check before writing.
 */
#include "fatal_failure.h"

#include <cstdio>
#include <string>

#include "sysinfo/failure.h"
#include "views/text.h"

namespace shell {

namespace {

bool reported = false;

}  // namespace

int report_fatal_failure(const std::exception_ptr& failure) noexcept {
    if (reported) return FATAL_FAILURE_STATUS;
    // Set before the message is built, so a further failure during the report stays silent.
    reported = true;
    try {
        const std::string line =
            "tovaro-ultimate-tool: " + views::one_line(sysinfo::failure_reason(failure)) + "\n";
        std::fputs(line.c_str(), stderr);
    } catch (...) {
        // Not even the line's few bytes: the words without building them.
        std::fputs("tovaro-ultimate-tool: ", stderr);
        std::fputs(sysinfo::OUT_OF_MEMORY, stderr);
        std::fputs("\n", stderr);
    }
    std::fflush(stderr);
    return FATAL_FAILURE_STATUS;
}

bool fatal_failure_reported() noexcept { return reported; }

}  // namespace shell
