// tovaro-report as whole processes, as a user starts it, against
//   - the start-up floor: a C program that does nothing (what any process costs here),
//   - the bare text print it replaced (goal: at most 1.2 times its time),
//   - `lshw -short`, a peer that reads the machine too (goal: at least 15 times faster),
//   - with TOVARO_REPORT_BEFORE naming another build's tovaro-report, that build (goal for
//     the report at its start-up floor: at most 0.6 times the time of the build before it).
// The commands run in turns, every round in another order, so drifts of the machine fall on
// all of them alike; the figures are medians, and a ratio is the median of the rounds' ratios.
//
//   bench_report_processes [ROUNDS]     (default 41)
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

// The median over the rounds of a's time over b's in the same round.
double ratio(const Command& a, const Command& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.ms.size() && i < b.ms.size(); ++i)
        ratios.push_back(a.ms[i] / b.ms[i]);
    return percentile(ratios, 0.5);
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
        {"start-up floor (C, does nothing)", {TOVARO_FLOOR_EXE}, {}},
        {"text print before tovaro-report", {TOVARO_BASELINE_EXE}, {}},
        {"tovaro-report", {TOVARO_REPORT_EXE}, {}},
        {"tovaro-report --json", {TOVARO_REPORT_EXE, "--json"}, {}},
    };
    const char* before = std::getenv("TOVARO_REPORT_BEFORE");
    const bool has_before = before && *before;
    if (has_before) commands.push_back({"tovaro-report, the build before", {before}, {}});
    const bool lshw = on_path("lshw");
    if (lshw) commands.push_back({"lshw -short", {"lshw", "-short"}, {}});

    for (auto& c : commands) run_once(c.argv);  // warm the page cache and the hardware database
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            Command& c = commands[(i + static_cast<std::size_t>(round)) % commands.size()];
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
    // Taken now that the list is complete.
    const Command& floor = commands[0];
    const Command& baseline = commands[1];
    const Command& report = commands[2];
    for (const auto& c : commands) {
        std::printf("  %-34s %8.2f  (%.2f-%.2f)", c.label.c_str(), percentile(c.ms, 0.5),
                    percentile(c.ms, 0.1), percentile(c.ms, 0.9));
        if (&c != &floor) std::printf("  %.1fx the floor", ratio(c, floor));
        if (&c == &commands[2] || &c == &commands[3])
            std::printf(", %.2fx the text print (goal <= 1.2x)", ratio(c, baseline));
        std::printf("\n");
    }
    if (has_before) {
        const Command& previous = commands[4];
        std::printf(
            "tovaro-report against the build before: %.2fx its time (goal <= 0.6x); over the "
            "floor, %.2f ms against %.2f ms\n",
            ratio(report, previous), percentile(report.ms, 0.5) - percentile(floor.ms, 0.5),
            percentile(previous.ms, 0.5) - percentile(floor.ms, 0.5));
    }
    if (lshw) {
        const Command& peer = commands.back();
        std::printf("lshw -short against tovaro-report: %.1fx its time, --json %.1fx (goal >= 15x)",
                    ratio(peer, report), ratio(peer, commands[3]));
        if (has_before) std::printf(", the build before %.1fx", ratio(peer, commands[4]));
        std::printf("\n");
    } else {
        std::printf("(lshw is not installed: apt-get install lshw for the peer comparison)\n");
    }
    return 0;
}
