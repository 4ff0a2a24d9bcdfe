// tovaro-report as whole processes, as a user starts it: the text and the JSON against the
// bare text print it replaced (goal: at most 1.2 times its time) and against `lshw -short`
// (goal: at least 15 times faster). The commands run in turns, one after the other in every
// round, so drifts of the machine fall on all of them alike; the figures are medians.
//
//   bench_report_processes [ROUNDS]     (default 41)
//
// With TOVARO_REPORT_BEFORE naming another build's tovaro-report, that one runs in the same
// turns, so a change is measured against the build before it under the same load.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> ms;
};

// Runs once with stdout and stderr on /dev/null; the wall time in milliseconds, or -1.
double run_once(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

bool on_path(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, colon - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = colon + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 41;
    std::vector<Command> commands = {
        {"text print before tovaro-report", {TOVARO_BASELINE_EXE}, {}},
        {"tovaro-report", {TOVARO_REPORT_EXE}, {}},
        {"tovaro-report --json", {TOVARO_REPORT_EXE, "--json"}, {}},
    };
    const char* before = std::getenv("TOVARO_REPORT_BEFORE");
    if (before && *before) commands.push_back({"tovaro-report, the build before", {before}, {}});
    const bool lshw = on_path("lshw");
    if (lshw) commands.push_back({"lshw -short", {"lshw", "-short"}, {}});

    for (auto& c : commands) run_once(c.argv);  // warm the page cache and the hardware database
    for (int round = 0; round < rounds; ++round) {
        for (auto& c : commands) {
            const double ms = run_once(c.argv);
            if (ms < 0) {
                std::fprintf(stderr, "%s failed\n", c.label.c_str());
                return 1;
            }
            c.ms.push_back(ms);
        }
    }

    std::printf(
        "Whole processes, %d rounds in turns, wall time in ms (median, 10th-90th percentile):\n",
        rounds);
    const double baseline = percentile(commands[0].ms, 0.5);
    const double report = percentile(commands[1].ms, 0.5);
    for (const auto& c : commands) {
        const double median = percentile(c.ms, 0.5);
        std::printf("  %-34s %8.2f  (%.2f-%.2f)", c.label.c_str(), median, percentile(c.ms, 0.1),
                    percentile(c.ms, 0.9));
        if (&c == &commands[1] || &c == &commands[2])
            std::printf("  %.2fx the text print (goal <= 1.2x)", median / baseline);
        if (c.label == "lshw -short") {
            std::printf("  tovaro-report %.1fx faster, --json %.1fx (goal >= 15x)", median / report,
                        median / percentile(commands[2].ms, 0.5));
            if (before && *before)
                std::printf(", the build before %.1fx", median / percentile(commands[3].ms, 0.5));
        }
        std::printf("\n");
    }
    if (!lshw)
        std::printf("  (lshw is not installed: apt-get install lshw for the peer comparison)\n");
    return 0;
}
