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
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

// What `exe --from FILE --json` writes for these bytes: a recording as the program writes it,
// with its summary (which --from then checks against the facts).
std::string written_by_json(const std::string& exe, const std::string& folder,
                            const std::string& bytes) {
    const std::string in = folder + "/bench-recording-in-" + std::to_string(getpid()) + ".json";
    const std::string out = folder + "/bench-recording-out-" + std::to_string(getpid()) + ".json";
    std::ofstream(in, std::ios::binary) << bytes;
    const pid_t pid = fork();
    if (pid == 0) {
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 1);
        execl(exe.c_str(), exe.c_str(), "--from", in.c_str(), "--json", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream written(out, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    std::remove(in.c_str());
    std::remove(out.c_str());
    return text;
}

const char* HEADER =
    R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z", "host": "box", )"
    R"("platform": "windows", "program": {"name": "tovaro-report", "version": "1.0.0"}}, )";
const char* OS = R"("os": {"TotalPhysicalMemory": {"value": 17179869184}, "Name": {"value": )"
                 R"("Windows"}, "Release": {"value": "11"}, "Version": {"value": "10.0"}, )"
                 R"("HostName": {"value": "box"}, "HostIPv4": {"value": "10.0.0.1"}}})";

std::string text_value(const std::string& s) {
    return R"({"cim": "string", "value": ")" + s + "\"}";
}

std::string driver(const std::string& name) {
    return R"({"DeviceName": )" + text_value(name) + R"(, "DriverVersion": )" +
           text_value("31.0.15.5222") + "}";
}

// A cimv2 namespace with the given classes' text.
std::string recording(const std::string& cimv2_classes, const std::string& extra = "") {
    return std::string(HEADER) + extra + R"("wmi": {"cimv2": {"namespace": "root\\cimv2", )" +
           R"("classes": {)" + cimv2_classes + "}}}, " + OS;
}

std::string instances_of(const std::string& class_name, std::size_t count,
                         const std::function<std::string(std::size_t)>& instance) {
    std::string out = "\"" + class_name + R"(": {"instances": [)";
    for (std::size_t i = 0; i < count; ++i) out += (i ? ", " : "") + instance(i);
    return out + "]}";
}

struct Shape {
    const char* name;
    // The file's text for a size step of 1 to 4 (each about double the one before).
    std::function<std::string(int)> build;
};

std::vector<Shape> shapes(const std::string& exe, const std::string& folder) {
    const char* catalog_classes[] = {"Win32_ComputerSystem",  "Win32_BIOS",
                                     "Win32_BaseBoard",       "Win32_Processor",
                                     "Win32_VideoController", "Win32_PnPEntity",
                                     "Win32_USBController",   "Win32_NetworkAdapter",
                                     "Win32_Battery",         "Win32_PnPSignedDriver"};
    auto drivers = [](int step) {
        const std::size_t count = step == 1 ? 10000 : 16384u << (step - 2);
        return recording(instances_of(
            "Win32_PnPSignedDriver", std::min<std::size_t>(count, 65536), [](std::size_t i) {
                return driver("Intel(R) Serial IO I2C Host Controller - " + std::to_string(i));
            }));
    };
    return {
        {"drivers (10k real-size, then to the limit of 65,536)", drivers},
        {"drivers as --json writes them (with the summary --from checks)",
         [=](int step) { return written_by_json(exe, folder, drivers(step)); }},
        {"most instances (every class the views read at 65,536, each instance empty)",
         [=](int step) {
             std::string classes;
             for (const char* c : catalog_classes) {
                 if (!classes.empty()) classes += ", ";
                 classes += instances_of(c, 8192u << (step - 1), [](std::size_t) { return "{}"; });
             }
             return recording(classes);
         }},
        {"most properties per instance (1,024 each)",
         [](int step) {
             std::string props;
             for (int p = 0; p < 1022; ++p)
                 props += ", \"Property" + std::to_string(p) + "\": " + text_value("v");
             return recording(
                 instances_of("Win32_PnPSignedDriver", 170u << (step - 1), [&](std::size_t i) {
                     return driver(std::to_string(i)).insert(1, props.substr(2) + ", ");
                 }));
         }},
        {"longest strings (65,536 characters each)",
         [](int step) {
             return recording(
                 instances_of("Win32_PnPSignedDriver", 120u << (step - 1), [](std::size_t i) {
                     return driver(std::string(65530, 'D') +
                                   std::to_string(100000 + i).substr(0, 6));
                 }));
         }},
        {"longest names (256 characters, 1,024 classes)",
         [](int step) {
             std::string classes;
             for (int c = 0; c < 1024; ++c) {
                 std::string name = std::to_string(c);
                 name += std::string(256 - name.size(), 'C');
                 if (c) classes += ", ";
                 classes += instances_of(name, 8u << (step - 1), [](std::size_t) {
                     return "{\"" + std::string(256, 'P') +
                            "\": " + text_value(std::string(200, 'v')) + "}";
                 });
             }
             return recording(classes);
         }},
        {"most list items (65,536 in all, each empty, the limit)",
         [](int step) {
             std::string items;
             for (int i = 0; i < 1024; ++i) items += i ? ", \"\"" : "\"\"";
             return recording(instances_of(
                 "Win32_NetworkAdapterConfiguration", 8u << (step - 1), [&](std::size_t i) {
                     return R"({"InterfaceIndex": {"cim": "uint32", "value": )" +
                            std::to_string(i) +
                            R"(}, "IPAddress": {"cim": "string[]", "value": [)" + items + "]}}";
                 }));
         }},
        {"a summary of many small values (read only to be checked against the facts)",
         [](int step) {
             std::string padding = R"("summary": {"drivers": [0)";
             for (std::size_t i = 1; i < (std::size_t{1} << 21) << (step - 1); ++i) padding += ",0";
             return recording("", padding + "]}, ");
         }},
        {"deepest nesting (64 levels, over and over, in a member no one reads)",
         [](int step) {
             std::string deep = std::string(62, '[') + std::string(62, ']');
             std::string extra = R"("padding": [)";
             const std::size_t count = (std::size_t{2} << 20) / deep.size() << (step - 1);
             for (std::size_t i = 0; i < count; ++i) extra += (i ? "," : "") + deep;
             return recording(instances_of("Win32_PnPSignedDriver", 10,
                                           [](std::size_t i) { return driver(std::to_string(i)); }),
                              extra + "], ");
         }},
    };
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
    std::ofstream(file, std::ios::binary) << recording("");
    const double base = run(exe, {"--from", file, "--json"}).peak_mb;
    if (!json) std::printf("the program's own peak (an empty recording): %.1f MB\n", base);
    std::string out;
    for (const auto& shape : shapes(exe, folder)) {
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
            for (int round = 0; round < 3; ++round) {
                const Measure t = run(exe, {"--from", file});
                const Measure j = run(exe, {"--from", file, "--json"});
                if (text.seconds < 0 || t.seconds < text.seconds) text = t;
                if (as_json.seconds < 0 || j.seconds < as_json.seconds) as_json = j;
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
