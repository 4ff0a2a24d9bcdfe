// Time to compose the driver view (query through a fake, build lines, dedupe, sort, join)
// for growing driver lists; half of the entries are duplicates, as on real machines where
// one driver serves many devices.
#include <benchmark/benchmark.h>

#include <string>

#include "common/fake_sources.h"
#include "views/views.h"

static void BM_DriverViewCompose(benchmark::State& state) {
    fake::Machine m;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        m.w.add(
            "Win32_PnPSignedDriver",
            {{"DeviceName",
              fake::text(("PCI Express Root Port #" + std::to_string(i % (n / 2 + 1))).c_str())},
             {"DriverVersion", fake::text("10.0.22621.3672")}});
    const views::MachineAccess sources = m.sources();
    for (auto _ : state) {
        std::vector<views::Card> cards = views::driver_view(sources);
        benchmark::DoNotOptimize(cards);
        m.w.queries.clear();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DriverViewCompose)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

static void BM_HardwareViewCompose(benchmark::State& state) {
    fake::Machine m;
    m.w.add("Win32_ComputerSystem", {{"Model", fake::text("ThinkBook 14 G6")}});
    m.w.add("Win32_VideoController",
            {{"Name", fake::text("GPU")}, {"AdapterRAM", fake::number(1 << 30)}});
    for (int i = 0; i < 300; ++i)
        m.w.add("Win32_PnPEntity",
                {{"Service", fake::text("pci")}, {"Caption", fake::text("PCI Device")}});
    m.os.memory = 16ull << 30;
    const views::MachineAccess sources = m.sources();
    for (auto _ : state) {
        std::vector<views::Card> cards = views::hardware_view(sources);
        benchmark::DoNotOptimize(cards);
        m.w.queries.clear();
    }
}
BENCHMARK(BM_HardwareViewCompose)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
