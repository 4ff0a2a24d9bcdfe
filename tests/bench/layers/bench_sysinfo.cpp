// How long one refresh of every view's facts takes: all thirteen classes the views read,
// plus the OS facts, from the live machine and from the laptop fixture tree; and the hardware
// view built as a window builds it (one read scope, every class it reads).
// Run: build/linux/bin/bench_sysinfo --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"
#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"
#include "views/present.h"
#include "views/views.h"

namespace {

using sysinfo::Connection;

// The connection number indexes Machine::connections, so it has to follow the order in which
// open_machine() opens the namespaces.
struct Query {
    int connection;  // 0 w, 1 w_root, 2 w_storage
    const char* class_name;
    std::vector<std::string> properties;
};

// What the four views ask for (the hardware view reads Win32_VideoController twice).
const std::vector<Query> QUERIES = {
    {0, "Win32_ComputerSystem", {"Model"}},
    {0, "Win32_BIOS", {"SerialNumber"}},
    {0, "Win32_BaseBoard", {"Manufacturer", "Product"}},
    {0, "Win32_Processor", {"Name"}},
    {0, "Win32_VideoController", {"Name", "AdapterRAM"}},
    {0, "Win32_VideoController", {"CurrentHorizontalResolution", "CurrentVerticalResolution"}},
    {0, "Win32_PnPEntity", {"Service", "Caption"}},
    {0, "Win32_USBController", {"Name"}},
    {0,
     "Win32_NetworkAdapter",
     {"AdapterType", "Name", "InterfaceIndex", "NetConnectionID", "NetConnectionStatus"}},
    {0,
     "Win32_NetworkAdapterConfiguration",
     {"InterfaceIndex", "MACAddress", "IPAddress", "IPSubnet", "DefaultIPGateway",
      "DNSServerSearchOrder"}},
    {0, "Win32_Battery", {"EstimatedChargeRemaining"}},
    {0, "Win32_PnPSignedDriver", {"DeviceName", "DriverVersion"}},
    {1, "WmiMonitorBasicDisplayParams", {"MaxHorizontalImageSize", "MaxVerticalImageSize"}},
    {2, "MSFT_PhysicalDisk", {"MediaType", "Size"}},
};

// Owns the connections and the OS facts. hardware_view() hands out plain pointers to them, so a
// Machine must outlive whatever is built from it.
struct Machine {
    std::unique_ptr<Connection> connections[3];
    std::unique_ptr<sysinfo::OsFacts> os;
};

// A null fixture means the live machine; otherwise all three namespaces and the OS facts come from
// the given tree.
Machine open_machine(const sysinfo::lnx::Root* fixture) {
    Machine m;
    const std::string_view spaces[] = {sysinfo::NAMESPACE_DEFAULT, sysinfo::NAMESPACE_WMI,
                                       sysinfo::NAMESPACE_STORAGE};
    for (int i = 0; i < 3; ++i)
        m.connections[i] =
            fixture ? sysinfo::lnx::connect_at(spaces[i], *fixture) : sysinfo::connect(spaces[i]);
    m.os = fixture ? sysinfo::lnx::os_facts_at({*fixture}) : sysinfo::live_os_facts();
    return m;
}

// Returns the number of instances, which gives the caller a result to use and refresh_everything()
// its counter.
std::size_t run_query(Machine& m, const Query& q) {
    std::optional<sysinfo::Filter> filter;
    // The one query that carries a filter: only adapters with IPEnabled true are asked for. The
    // string_view makes this a comparison of text, where two const char* would compare addresses.
    if (std::string_view(q.class_name) == "Win32_NetworkAdapterConfiguration")
        filter = sysinfo::Filter{"IPEnabled", true};
    return m.connections[q.connection]->instances(q.class_name, q.properties, filter).size();
}

// Folds all the answers into one number for DoNotOptimize. The host name is read first because
// host_ipv4() takes it.
std::size_t read_os_facts(Machine& m) {
    auto memory = m.os->total_physical_memory();
    auto identity = m.os->os_identity();
    auto host = m.os->host_name();
    auto ip = m.os->host_ipv4(host);
    return static_cast<std::size_t>(memory % 7) + identity.name.size() + ip.size();
}

void refresh_everything(benchmark::State& state, const sysinfo::lnx::Root* fixture) {
    // Opened once outside the timed loop, so the result covers the queries and not the connecting.
    Machine m = open_machine(fixture);
    std::size_t instances = 0;
    for (auto _ : state) {
        // Starts again on each pass, so the counter shows the instances of one refresh rather than
        // a sum that grows with the iteration count.
        instances = 0;
        for (const auto& q : QUERIES) instances += run_query(m, q);
        benchmark::DoNotOptimize(read_os_facts(m));
    }
    state.counters["instances"] = static_cast<double>(instances);
}

// The hardware view as a click on its menu entry builds it: every read and the composition.
void hardware_view(benchmark::State& state, const sysinfo::lnx::Root* fixture) {
    Machine m = open_machine(fixture);
    const views::MachineAccess sources{m.connections[0].get(), m.connections[1].get(),
                                       m.connections[2].get(), m.os.get()};
    for (auto _ : state) {
        views::View view = views::present(views::HARDWARE_VIEW, sources);
        benchmark::DoNotOptimize(view);
    }
}

// The index is a position in QUERIES, fixed when register_all() registers the benchmark.
void one_class(benchmark::State& state, const sysinfo::lnx::Root* fixture, std::size_t index) {
    Machine m = open_machine(fixture);
    for (auto _ : state) benchmark::DoNotOptimize(run_query(m, QUERIES[index]));
}

void os_facts_only(benchmark::State& state, const sysinfo::lnx::Root* fixture) {
    Machine m = open_machine(fixture);
    for (auto _ : state) benchmark::DoNotOptimize(read_os_facts(m));
}

// Registered benchmarks keep a pointer to this, so it needs static lifetime. It and QUERIES must
// also stay above the registered constant, since objects in one file are initialised in order and
// register_all() reads both.
const sysinfo::lnx::Root LAPTOP{std::string(TOVARO_FIXTURES) + "/laptop"};

// Registers the same set for each source: two whole refreshes, one benchmark per class and the OS
// facts. With 14 queries, one of them skipped, that is 16 per source and 32 in all.
int register_all() {
    struct Source {
        const char* name;
        const sysinfo::lnx::Root* root;
    };
    for (Source source : {Source{"live", nullptr}, Source{"laptop", &LAPTOP}}) {
        benchmark::RegisterBenchmark((std::string("AllViewFacts/") + source.name).c_str(),
                                     refresh_everything, source.root)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("HardwareView/") + source.name).c_str(),
                                     hardware_view, source.root)
            ->Unit(benchmark::kMicrosecond);
        for (std::size_t i = 0; i < QUERIES.size(); ++i) {
            // Goes by position, so inserting a query above that entry means changing the 5.
            // Without the skip, two benchmarks would also share a name, as names are built from
            // the class, such as Class/laptop/Win32_VideoController.
            if (i == 5) continue;  // the second Win32_VideoController read costs the same
            benchmark::RegisterBenchmark(
                (std::string("Class/") + source.name + "/" + QUERIES[i].class_name).c_str(),
                one_class, source.root, i)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark((std::string("OsFacts/") + source.name).c_str(), os_facts_only,
                                     source.root)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}
// Exists for its initialiser, which runs the registration before main() starts and looks for
// benchmarks to run.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
