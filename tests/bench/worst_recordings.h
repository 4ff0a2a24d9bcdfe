// The worst recordings the loader's limits allow (docs/report-json.md), each shape at four
// sizes: what the recording benchmarks of the report and of the Qt window replay.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// What `exe --from FILE --json` writes for these bytes: a recording as the program writes it,
// with its summary (which --from then checks against the facts).
inline std::string written_by_json(const std::string& exe, const std::string& folder,
                                   const std::string& bytes) {
    // The process id in both names keeps benchmarks that run at the same time from overwriting
    // each other's files.
    const std::string in = folder + "/bench-recording-in-" + std::to_string(getpid()) + ".json";
    const std::string out = folder + "/bench-recording-out-" + std::to_string(getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the child started below reads it complete.
    std::ofstream(in, std::ios::binary) << bytes;
    const pid_t pid = fork();
    // The child points its standard output at the result file and then becomes the program. execl
    // returns only if it failed, and _exit then ends the child without flushing stdio buffers
    // copied from the parent.
    if (pid == 0) {
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 1);
        execl(exe.c_str(), exe.c_str(), "--from", in.c_str(), "--json", nullptr);
        _exit(127);
    }
    int status = 0;
    // The result may be read only after the child has ended. If the program could not be started,
    // the file opened for it is empty and so is the returned text.
    waitpid(pid, &status, 0);
    std::ifstream written(out, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    std::remove(in.c_str());
    std::remove(out.c_str());
    return text;
}

// Opens the top-level object and ends in a comma. It is valid JSON only with further members and
// OS after it.
inline const char* HEADER =
    R"({"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z", "host": "box", )"
    R"("platform": "windows", "program": {"name": "tovaro-report", "version": "1.0.0"}}, )";
// Must come last: of its three final braces, one closes HostIPv4, one "os" and one the object
// HEADER opened.
inline const char* OS =
    R"("os": {"TotalPhysicalMemory": {"value": 17179869184}, "Name": {"value": )"
    R"("Windows"}, "Release": {"value": "11"}, "Version": {"value": "10.0"}, )"
    R"("HostName": {"value": "box"}, "HostIPv4": {"value": "10.0.0.1"}}})";

// The text goes in unescaped, so callers must pass none with quotes, backslashes or control
// characters.
inline std::string text_value(const std::string& s) {
    return R"({"cim": "string", "value": ")" + s + "\"}";
}

inline std::string driver(const std::string& name) {
    return R"({"DeviceName": )" + text_value(name) + R"(, "DriverVersion": )" +
           text_value("31.0.15.5222") + "}";
}

// A cimv2 namespace with the given classes' text.
inline std::string recording(const std::string& cimv2_classes, const std::string& extra = "") {
    // `extra` is either empty or whole top-level members ending in ", ", since "wmi" follows it
    // directly. The three braces after the classes close "classes", "cimv2" and "wmi".
    return std::string(HEADER) + extra + R"("wmi": {"cimv2": {"namespace": "root\\cimv2", )" +
           R"("classes": {)" + cimv2_classes + "}}}, " + OS;
}

// `instance` is called once per index, in order, and must return a complete JSON object. A count
// of 0 gives an empty list.
inline std::string instances_of(const std::string& class_name, std::size_t count,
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

// Most instances, most properties, longest strings and names, most list items, deepest
// nesting, and what --json writes; `exe` is the tovaro-report that writes it, in `folder`.
inline std::vector<Shape> worst_recordings(const std::string& exe, const std::string& folder) {
    const char* catalog_classes[] = {"Win32_ComputerSystem",  "Win32_BIOS",
                                     "Win32_BaseBoard",       "Win32_Processor",
                                     "Win32_VideoController", "Win32_PnPEntity",
                                     "Win32_USBController",   "Win32_NetworkAdapter",
                                     "Win32_Battery",         "Win32_PnPSignedDriver"};
    auto drivers = [](int step) {
        // Steps 1 to 4 give 10000, 16384, 32768 and 65536 drivers. Step 1 has its own branch,
        // which also keeps the shift from becoming negative.
        const std::size_t count = step == 1 ? 10000 : 16384u << (step - 2);
        return recording(instances_of(
            "Win32_PnPSignedDriver", std::min<std::size_t>(count, 65536), [](std::size_t i) {
                return driver("Intel(R) Serial IO I2C Host Controller - " + std::to_string(i));
            }));
    };
    // Lambdas that use `exe`, `folder` or `drivers` capture by copy, because the shapes outlive
    // this call.
    return {
        {"drivers (10k real-size, then to the limit of 65,536)", drivers},
        {"drivers as --json writes them (with the summary --from checks)",
         [=](int step) { return written_by_json(exe, folder, drivers(step)); }},
        {"most instances (every class the views read at 65,536, each instance empty)",
         [=](int step) {
             std::string classes;
             for (const char* c : catalog_classes) {
                 if (!classes.empty()) classes += ", ";
                 // 8192 doubles to 65,536 at step 4, for each of the ten classes: 655,360 empty
                 // instances in all.
                 classes += instances_of(c, 8192u << (step - 1), [](std::size_t) { return "{}"; });
             }
             return recording(classes);
         }},
        {"most properties per instance (1,024 each)",
         [](int step) {
             std::string props;
             // 1,022 made-up properties plus the driver's own two make 1,024.
             for (int p = 0; p < 1022; ++p)
                 props += ", \"Property" + std::to_string(p) + "\": " + text_value("v");
             return recording(
                 instances_of("Win32_PnPSignedDriver", 170u << (step - 1), [&](std::size_t i) {
                     // Inserted just after the opening brace. substr(2) drops the leading ", " of
                     // the list, and the ", " added behind it separates the last made-up property
                     // from DeviceName.
                     return driver(std::to_string(i)).insert(1, props.substr(2) + ", ");
                 }));
         }},
        {"longest strings (65,536 characters each)",
         [](int step) {
             return recording(
                 instances_of("Win32_PnPSignedDriver", 120u << (step - 1), [](std::size_t i) {
                     // 65,530 letters and six digits make 65,536 characters. At most 960 drivers
                     // are built, so the number stays within 100000 to 100959 and each name is
                     // distinct.
                     return driver(std::string(65530, 'D') +
                                   std::to_string(100000 + i).substr(0, 6));
                 }));
         }},
        {"longest names (256 characters, 1,024 classes)",
         [](int step) {
             std::string classes;
             for (int c = 0; c < 1024; ++c) {
                 std::string name = std::to_string(c);
                 // The class number comes first and is padded to 256 characters, so names stay
                 // distinct: 7 gives "7CCC…", 77 gives "77CC…".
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
             // At step 4, 64 adapters with 1,024 addresses each reach 65,536 items.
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
             // Counts from 1 because the list already starts with a 0: 2,097,152 zeros at step 1,
             // 16,777,216 at step 4, two bytes each.
             for (std::size_t i = 1; i < (std::size_t{1} << 21) << (step - 1); ++i) padding += ",0";
             return recording("", padding + "]}, ");
         }},
        {"deepest nesting (64 levels, over and over, in a member no one reads)",
         [](int step) {
             // The top-level object and the "padding" list are two levels, so 62 brackets more
             // reach 64.
             std::string deep = std::string(62, '[') + std::string(62, ']');
             std::string extra = R"("padding": [)";
             // Division binds before the shift: 2,097,152 / 124 gives 16,912 copies at step 1,
             // doubled with each step, so about 2 MiB grows to 16 MiB.
             const std::size_t count = (std::size_t{2} << 20) / deep.size() << (step - 1);
             for (std::size_t i = 0; i < count; ++i) extra += (i ? "," : "") + deep;
             return recording(instances_of("Win32_PnPSignedDriver", 10,
                                           [](std::size_t i) { return driver(std::to_string(i)); }),
                              extra + "], ");
         }},
    };
}

}  // namespace bench
