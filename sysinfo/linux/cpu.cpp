// Win32_Processor: one instance per physical package listed in /proc/cpuinfo.
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "readers.h"

namespace sysinfo::lnx {
namespace {

using Block = std::map<std::string, std::string>;

// The keys the processors are named and grouped by; the others (flags, bugs, caches: most of
// the text, for every logical processor) are not kept.
bool is_wanted_key(std::string_view key) {
    for (std::string_view wanted : {"physical id", "siblings", "model name", "cpu model", "uarch",
                                    "cpu", "CPU implementer", "CPU part", "Hardware"})
        if (key == wanted) return true;
    return false;
}

std::vector<Block> parse_cpuinfo(std::string_view text) {
    std::vector<Block> blocks(1);
    bool entries = false;  // the current block has lines, kept or not
    while (!text.empty()) {
        auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        auto colon = line.find(':');
        if (trimmed(line).empty()) {
            if (entries) {
                blocks.emplace_back();
                entries = false;
            }
            continue;
        }
        if (colon == std::string_view::npos) continue;
        std::string_view key = trimmed(line.substr(0, colon));
        if (key.empty()) continue;
        entries = true;
        if (is_wanted_key(key))
            blocks.back().emplace(std::string(key), std::string(trimmed(line.substr(colon + 1))));
    }
    if (!entries) blocks.pop_back();
    return blocks;
}

// An empty value counts as absent, so callers go on to their next choice.
std::optional<std::string> field(const Block& block, const char* key) {
    auto it = block.find(key);
    if (it == block.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

// Base 0 reads the "0x" prefix, so "0x41" gives 65, while digits without a prefix are read as
// decimal, or octal after a leading 0. Trailing text, values above 0xffff and anything stoul
// throws on give nullopt.
std::optional<unsigned> hex_field(const Block& block, const char* key) {
    auto text = field(block, key);
    if (!text) return std::nullopt;
    try {
        std::size_t used = 0;
        unsigned long value = std::stoul(*text, &used, 0);
        if (used != text->size() || value > 0xffff) return std::nullopt;
        return static_cast<unsigned>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Null for a code not listed; arm_name then leaves the maker out unless another core supplies one.
const char* arm_implementer(unsigned id) {
    switch (id) {
        case 0x41:
            return "ARM";
        case 0x42:
            return "Broadcom";
        case 0x43:
            return "Cavium";
        case 0x46:
            return "Fujitsu";
        case 0x48:
            return "HiSilicon";
        case 0x4e:
            return "NVIDIA";
        case 0x50:
            return "Applied Micro";
        case 0x51:
            return "Qualcomm";
        case 0x53:
            return "Samsung";
        case 0x56:
            return "Marvell";
        case 0x61:
            return "Apple";
        case 0x69:
            return "Intel";
        case 0xc0:
            return "Ampere";
        default:
            return nullptr;
    }
}

// Part codes are each implementer's own numbering, so these names hold only for implementer 0x41,
// which the caller checks first.
const char* arm_part(unsigned part) {
    switch (part) {
        case 0xc07:
            return "Cortex-A7";
        case 0xc09:
            return "Cortex-A9";
        case 0xc0f:
            return "Cortex-A15";
        case 0xd03:
            return "Cortex-A53";
        case 0xd04:
            return "Cortex-A35";
        case 0xd05:
            return "Cortex-A55";
        case 0xd07:
            return "Cortex-A57";
        case 0xd08:
            return "Cortex-A72";
        case 0xd09:
            return "Cortex-A73";
        case 0xd0a:
            return "Cortex-A75";
        case 0xd0b:
            return "Cortex-A76";
        case 0xd0c:
            return "Neoverse-N1";
        case 0xd0d:
            return "Cortex-A77";
        case 0xd40:
            return "Neoverse-V1";
        case 0xd41:
            return "Cortex-A78";
        case 0xd44:
            return "Cortex-X1";
        case 0xd46:
            return "Cortex-A510";
        case 0xd47:
            return "Cortex-A710";
        case 0xd48:
            return "Cortex-X2";
        case 0xd49:
            return "Neoverse-N2";
        case 0xd4f:
            return "Neoverse-V2";
        case 0xd80:
            return "Cortex-A520";
        case 0xd81:
            return "Cortex-A720";
        case 0xd82:
            return "Cortex-X4";
        default:
            return nullptr;
    }
}

// ARM kernels list no model name: name the cores from their implementer and part codes
// ("ARM Cortex-A76 / Cortex-A55" for a big.LITTLE package), after the SoC when it is given.
std::optional<std::string> arm_name(const std::vector<const Block*>& blocks) {
    // Distinct core types, in the order their first block appears.
    std::vector<std::string> cores;
    std::set<std::pair<unsigned, unsigned>> seen;
    std::string maker;
    for (const Block* block : blocks) {
        auto implementer = hex_field(*block, "CPU implementer");
        auto part = hex_field(*block, "CPU part");
        // The insert comes last, so a block lacking either code leaves nothing in `seen`. Eight
        // blocks of two core types get past this line twice.
        if (!implementer || !part || !seen.insert({*implementer, *part}).second) continue;
        const char* vendor = arm_implementer(*implementer);
        // The first implementer with a known name stands for the whole package.
        if (maker.empty() && vendor) maker = vendor;
        const char* known = *implementer == 0x41 ? arm_part(*part) : nullptr;
        char fallback[32];
        // The part is at most 0xffff, so the text always fits. Implementer 0x51 with part 0x001
        // ends up as "Qualcomm part 0x001".
        std::snprintf(fallback, sizeof fallback, "part 0x%03x", *part);
        cores.push_back(known ? known : fallback);
    }
    std::string name;
    // The separator is chosen before the core is added: none for the first, " / " for those after
    // it.
    for (const auto& core : cores) name += (name.empty() ? "" : " / ") + core;
    if (!name.empty() && !maker.empty()) name = maker + " " + name;
    std::optional<std::string> soc;
    for (const Block* block : blocks)
        if ((soc = field(*block, "Hardware"))) break;
    // The SoC goes in front with the cores in brackets, or stands alone when no core could be
    // named.
    if (soc) return name.empty() ? *soc : *soc + " (" + name + ")";
    if (name.empty()) return std::nullopt;
    return name;
}

// The keys are the outer loop, so "model name" in any block wins over "cpu model" in the first.
// Names built from ARM codes come last.
std::optional<std::string> package_name(const std::vector<const Block*>& blocks) {
    // x86 and 32-bit ARM: "model name"; MIPS: "cpu model"; RISC-V: "uarch"; POWER: "cpu".
    for (const char* key : {"model name", "cpu model", "uarch", "cpu"})
        for (const Block* block : blocks)
            if (auto name = field(*block, key)) return name;
    return arm_name(blocks);
}

long package_id(const Block& block) {
    if (auto text_id = field(block, "physical id")) {
        try {
            return std::stol(*text_id);
        } catch (const std::exception&) {
        }
    }
    return 0;  // a kernel that lists no physical id has one package
}

// How many processors a kernel CPU list names ("0-7", "0,2-5"); nullopt for anything else.
std::optional<std::uint64_t> count_cpu_list(std::string_view list) {
    std::uint64_t count = 0;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view range = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        const auto dash = range.find('-');
        unsigned first = 0, last = 0;
        auto parse = [](std::string_view digits, unsigned& value) {
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size();
        };
        if (!parse(range.substr(0, dash), first)) return std::nullopt;
        last = first;
        if (dash != std::string_view::npos && !parse(range.substr(dash + 1), last))
            return std::nullopt;
        if (last < first) return std::nullopt;
        count += last - first + 1;
    }
    if (count == 0) return std::nullopt;
    return count;
}

// The one package of a machine whose first processor's package holds every online processor
// (its "siblings"), named from that processor's model name: what the whole list would give,
// read from its first block. The kernel formats 1 to 2 KB per processor as the list is read,
// most of the report's time in the kernel on a machine of many cores.
std::optional<Instance> single_package(const Root& root) {
    auto online = read_line(root / "/sys/devices/system/cpu/online");
    auto count = online ? count_cpu_list(*online) : std::nullopt;
    if (!count) return std::nullopt;
    auto head = read_head(root / "/proc/cpuinfo", "\n\n", 64 * 1024);
    if (!head) return std::nullopt;
    std::vector<Block> blocks = parse_cpuinfo(*head);
    if (blocks.empty()) return std::nullopt;
    const Block& first = blocks.front();
    auto siblings = field(first, "siblings");
    auto name = field(first, "model name");
    if (!siblings || !name || !field(first, "physical id") || *siblings != std::to_string(*count))
        return std::nullopt;
    Instance cpu;
    cpu.set("Name", *name);
    cpu.set("DeviceID", "CPU" + std::to_string(package_id(first)));
    cpu.set("NumberOfLogicalProcessors", *count);
    return cpu;
}

}  // namespace

Instances read_processors(const Root& root) {
    if (auto cpu = single_package(root)) return Instances{std::move(*cpu)};
    auto text = read_file(root / "/proc/cpuinfo");
    std::vector<Block> blocks = text ? parse_cpuinfo(*text) : std::vector<Block>{};
    // Group the logical processors by package, ordered by package number.
    std::map<long, std::vector<const Block*>> packages;
    for (const Block& block : blocks) packages[package_id(block)].push_back(&block);
    Instances out;
    for (const auto& [id, members] : packages) {
        Instance cpu;
        auto name = package_name(members);
        cpu.set("Name", name ? Value(*name) : Value{});
        cpu.set("DeviceID", "CPU" + std::to_string(id));
        cpu.set("NumberOfLogicalProcessors", std::uint64_t{members.size()});
        out.push_back(std::move(cpu));
    }
    // The machine has a processor even when the kernel does not describe it.
    if (out.empty()) out.push_back(Instance{{"Name", Value{}}, {"DeviceID", std::string("CPU0")}});
    return out;
}

}  // namespace sysinfo::lnx
