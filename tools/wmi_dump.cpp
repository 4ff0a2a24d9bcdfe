// Prints every value the views read, one line each:
//   root\cimv2 Win32_Processor[0].Name = "..."
// then the operating-system facts. Arguments, if any, name the namespaces to dump instead
// of all of them (a namespace the views do not read is tried and reported).
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "sysinfo/catalog.h"
#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"

namespace {

// Walks the whole catalog and keeps the entries of this namespace. A failed connection ends only
// this namespace and a failed query only its class; both are told as a line on standard output,
// and the dump goes on.
void dump_namespace(std::string_view name_space) {
    std::unique_ptr<sysinfo::Connection> connection;
    try {
        connection = sysinfo::connect(name_space);
    } catch (const std::exception& e) {
        std::cout << name_space << ": cannot be opened: " << e.what() << '\n';
        return;
    }
    for (const auto& entry : sysinfo::catalog()) {
        // A namespace that opens but has no catalog entry matches nothing here, so it prints no
        // line at all.
        if (entry.name_space != name_space) continue;
        const std::string prefix = std::string(name_space) + " " + std::string(entry.class_name);
        sysinfo::Instances instances;
        try {
            instances = connection->instances(entry.class_name, entry.properties, entry.filter);
        } catch (const std::exception& e) {
            std::cout << prefix << ": query failed: " << e.what() << '\n';
            continue;
        }
        if (instances.empty()) std::cout << prefix << ": no instances\n";
        for (std::size_t i = 0; i < instances.size(); ++i) {
            for (const auto& property : entry.properties) {
                std::cout << prefix << '[' << i << "]." << property << " = "
                          << sysinfo::describe(instances[i].get(property)) << '\n';
            }
        }
    }
}

// The read comes in as a callable so that it runs inside the try: when it throws, the line already
// begun ends with the reason, and the next fact still prints.
template <typename Read>
void dump_fact(const char* name, Read read) {
    std::cout << "os " << name << " = ";
    try {
        std::cout << read() << '\n';
    } catch (const std::exception& e) {
        std::cout << "(failed: " << e.what() << ")\n";
    }
}

void dump_os_facts() {
    auto os = sysinfo::live_os_facts();
    dump_fact("TotalPhysicalMemory", [&] { return std::to_string(os->total_physical_memory()); });
    dump_fact("Name", [&] { return '"' + os->os_identity().name + '"'; });
    dump_fact("Release", [&] { return '"' + os->os_identity().release + '"'; });
    dump_fact("Version", [&] { return '"' + os->os_identity().version + '"'; });
    std::string host;
    // The assignment keeps the name for the address lookup below. If host_name() throws, host
    // stays empty and no HostIPv4 line is printed.
    dump_fact("HostName", [&] { return '"' + (host = os->host_name()) + '"'; });
    if (!host.empty()) dump_fact("HostIPv4", [&] { return '"' + os->host_ipv4(host) + '"'; });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> namespaces(argv + 1, argv + argc);
    if (namespaces.empty()) {
        for (auto ns : sysinfo::catalog_namespaces()) namespaces.emplace_back(ns);
    }
    for (const auto& ns : namespaces) dump_namespace(ns);
    // Naming namespaces limits the dump to them, so the operating-system facts come only without
    // arguments.
    if (argc == 1) dump_os_facts();
    return 0;
}
