// What a recording costs `tovaro-report --from` whatever its shape: the worst cases the
// loader's limits allow (docs/report-json.md), each built at four sizes, replayed as text and
// as --json in whole processes. Prints each run's seconds, peak memory (the child's maximum
// resident set) and its ratio to the file's size, and per shape the growth exponent: the slope
// of log(seconds) over log(size), about 1 where the cost grows with the size alone. The ratio
// to the size leaves out the program's own peak (replaying an empty recording). Goals:
// at most 2 s and 8 times the file's size for any accepted file.
//
//   bench_recording_cost [--json] [FOLDER]   (FOLDER: where the files are written, /tmp;
//                                             needs GNU time, /usr/bin/time)
//
// With TOVARO_REPORT_EXE naming another build's tovaro-report, that one is measured.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/worst_recordings.h"

namespace {

struct Measure {
    double seconds = -1;
    double peak_mb = -1;
    int status = -1;
};

// Through GNU time: a child forked from this process would count its memory (the files built
// here) as its own, as the kernel carries a process's peak across fork and exec; time's own
// child starts from time's small memory.
Measure run(const std::string& exe, const std::vector<std::string>& arguments) {
    const std::string peak_file = "/tmp/bench-recording-peak-" + std::to_string(getpid());
    std::vector<std::string> argv = {"/usr/bin/time", "-f", "%M", "-o", peak_file, exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    Measure m;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0].c_str(), args.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream peak(peak_file);
        std::string line;
        while (std::getline(peak, line))  // "Command exited with non-zero status 2", then KiB
            if (!line.empty() && line[0] >= '0' && line[0] <= '9')
                m.peak_mb = std::stod(line) / 1024;
        std::remove(peak_file.c_str());
    }
    return m;
}

// The slope of log(y) over log(x), by least squares.
double exponent(const std::vector<double>& x, const std::vector<double>& y) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double lx = std::log(x[i]), ly = std::log(std::max(y[i], 1e-4));
        sx += lx, sy += ly, sxx += lx * lx, sxy += lx * ly;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string folder = "/tmp";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--json")
            json = true;
        else
            folder = argv[i];
    }
    const char* other = std::getenv("TOVARO_REPORT_EXE");
    const std::string exe = other && *other ? other : TOVARO_REPORT_EXE;
    const std::string file = folder + "/bench-recording-" + std::to_string(getpid()) + ".json";
    std::ofstream(file, std::ios::binary) << bench::recording("");
    // Peaks are the least of their runs: the resident set of the same run varies by a few
    // hundred KB (the shared libraries' pages the kernel maps with each fault), more than all
    // a small file costs.
    double base = -1;
    for (int round = 0; round < 5; ++round) {
        const double peak = run(exe, {"--from", file, "--json"}).peak_mb;
        if (base < 0 || peak < base) base = peak;
    }
    if (!json) std::printf("the program's own peak (an empty recording): %.1f MB\n", base);
    std::string out;
    for (const auto& shape : bench::worst_recordings(exe, folder)) {
        if (!json) std::printf("%s\n", shape.name);
        std::string runs;
        std::vector<double> sizes, text_s, json_s;
        for (int step = 1; step <= 4; ++step) {
            double mb;
            {
                const std::string bytes = shape.build(step);
                std::ofstream(file, std::ios::binary) << bytes;
                mb = bytes.size() / 1048576.0;
            }
            // The best of three: the cost of the file, not of a busy moment.
            Measure text, as_json;
            auto keep_best = [](Measure& best, const Measure& m) {
                if (best.seconds < 0 || m.seconds < best.seconds) best.seconds = m.seconds;
                if (best.peak_mb < 0 || m.peak_mb < best.peak_mb) best.peak_mb = m.peak_mb;
                best.status = m.status;
            };
            for (int round = 0; round < 3; ++round) {
                keep_best(text, run(exe, {"--from", file}));
                keep_best(as_json, run(exe, {"--from", file, "--json"}));
            }
            sizes.push_back(mb);
            text_s.push_back(text.seconds);
            json_s.push_back(as_json.seconds);
            if (json) {
                char row[512];
                std::snprintf(row, sizeof row,
                              "%s      {\"file_mb\": %.2f, \"text\": {\"seconds\": %.3f, "
                              "\"peak_mb\": %.1f, \"status\": %d}, \"json\": {\"seconds\": "
                              "%.3f, \"peak_mb\": %.1f, \"status\": %d}}",
                              runs.empty() ? "" : ",\n", mb, text.seconds, text.peak_mb,
                              text.status, as_json.seconds, as_json.peak_mb, as_json.status);
                runs += row;
            } else {
                std::printf(
                    "  %7.2f MB  text %6.3f s %7.1f MB (%4.1fx) status %d   --json %6.3f s "
                    "%7.1f MB (%4.1fx) status %d\n",
                    mb, text.seconds, text.peak_mb, (text.peak_mb - base) / mb, text.status,
                    as_json.seconds, as_json.peak_mb, (as_json.peak_mb - base) / mb,
                    as_json.status);
            }
        }
        if (!json) {
            std::printf("  growth exponent: text %.2f, --json %.2f\n", exponent(sizes, text_s),
                        exponent(sizes, json_s));
            continue;
        }
        char growth[128];
        std::snprintf(growth, sizeof growth, "{\"text\": %.2f, \"json\": %.2f}",
                      exponent(sizes, text_s), exponent(sizes, json_s));
        out += std::string(out.empty() ? "" : ",\n") + "  {\"shape\": \"" + shape.name +
               "\",\n    \"runs\": [\n" + runs + "\n    ],\n    \"growth_exponent\": " + growth +
               "}";
    }
    std::remove(file.c_str());
    if (json) std::printf("{\"base_peak_mb\": %.1f, \"shapes\": [\n%s\n]}\n", base, out.c_str());
    return 0;
}
