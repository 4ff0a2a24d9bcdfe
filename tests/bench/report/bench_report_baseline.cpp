// The benchmark's reference: the developer print of the four views as it was before
// tovaro-report took its place, unchanged, so the report's own cost (options, the shared
// guards, the output checks) shows against the bare minimum of reading and composing.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "sysinfo/connections.h"
#include "sysinfo/os_facts.h"
#include "views/present.h"
#include "views/view_table.h"
#include "views/views.h"

namespace {

void print(const char* header, const views::View& view) {
    std::string text = "=== " + std::string(header) + " ===\n" + views::view_text(view) + "\n\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main() {
    sysinfo::NamespaceConnections connections;
    try {
        connections = sysinfo::open_connections();
    } catch (const std::exception& e) {
        // The views still print: each one reports what it could not read.
        std::fprintf(stderr, "WMI could not be opened: %s\n", e.what());
    }
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        os = sysinfo::live_os_facts();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Operating-system facts unavailable: %s\n", e.what());
    }
    const views::MachineAccess sources{connections.w.get(), connections.w_root.get(),
                                       connections.w_storage.get(), os.get()};
    for (const auto& entry : views::VIEW_TABLE)
        print(std::string(entry.title).c_str(), views::present(entry, sources));
    std::fflush(stdout);
    return 0;
}
