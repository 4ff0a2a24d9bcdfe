// How long naming devices costs: a fresh database object per view build, as the readers use it.
#include <benchmark/benchmark.h>

#include "sysinfo/linux/device_names.h"
#include "sysinfo/linux/readers.h"

using sysinfo::lnx::DeviceNames;
using sysinfo::lnx::Root;

namespace {

struct Id {
    std::uint16_t vendor, device;
};
// The laptop's PCI functions, and a few that sit far down the file.
constexpr Id PCI[] = {{0x8086, 0x46a6}, {0x10de, 0x25a0}, {0x8086, 0x51ed}, {0x8086, 0x15fb},
                      {0x8086, 0x51f0}, {0x144d, 0xa80a}, {0x8086, 0x51d3}, {0x1022, 0x163a},
                      {0x1002, 0x73bf}, {0x10ec, 0x8168}, {0x1af4, 0x1042}, {0xffff, 0x0001}};

// A whole class read against the system's database: open lazily, name a dozen devices.
void BM_NameTwelvePciDevices(benchmark::State& state) {
    for (auto _ : state) {
        DeviceNames names(Root{"/"});
        for (const auto& id : PCI) {
            benchmark::DoNotOptimize(names.pci_vendor(id.vendor));
            benchmark::DoNotOptimize(names.pci_device(id.vendor, id.device));
        }
    }
}
BENCHMARK(BM_NameTwelvePciDevices)->Unit(benchmark::kMicrosecond);

// The cost of one lookup once the file is read.
void BM_OneLookupAfterLoad(benchmark::State& state) {
    DeviceNames names(Root{"/"});
    names.pci_vendor(0x8086);
    for (auto _ : state) benchmark::DoNotOptimize(names.pci_device(0x8086, 0x51d3));
}
BENCHMARK(BM_OneLookupAfterLoad)->Unit(benchmark::kMicrosecond);

void BM_UsbProduct(benchmark::State& state) {
    for (auto _ : state) {
        DeviceNames names(Root{"/"});
        benchmark::DoNotOptimize(names.usb_product(0x046d, 0xc52b));
    }
}
BENCHMARK(BM_UsbProduct)->Unit(benchmark::kMicrosecond);

// Whole readers on the laptop tree (small database excerpt): the sysfs walk itself.
void BM_PnpEntitiesLaptopTree(benchmark::State& state) {
    Root root{std::string(TOVARO_FIXTURES) + "/laptop"};
    for (auto _ : state) benchmark::DoNotOptimize(sysinfo::lnx::read_pnp_entities(root));
}
BENCHMARK(BM_PnpEntitiesLaptopTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
