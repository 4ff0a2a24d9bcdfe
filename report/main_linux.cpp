// tovaro-report on Linux: the machine is read under "/", or for the project's tests under the
// folder that TOVARO_TEST_ROOT names (a fixture tree). A folder that does not exist stands for
// a machine whose system information cannot be opened at all.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "run_report.h"
#include "sysinfo/linux/os_facts_linux.h"
#include "sysinfo/linux/wmi_linux.h"

namespace {

sysinfo::lnx::Root machine_root() {
    const char* root = std::getenv("TOVARO_TEST_ROOT");
    return sysinfo::lnx::Root{root && *root ? root : "/"};
}

report::MachineOpener linux_machine(const sysinfo::lnx::Root& root) {
    report::MachineOpener machine;
    machine.connect = [root](std::string_view name_space) {
        std::error_code error;
        if (!std::filesystem::is_directory(root.dir, error))
            throw sysinfo::WmiError("The namespace " + std::string(name_space) +
                                    " cannot be opened: " + root.dir.string() + " is not a folder");
        return sysinfo::lnx::connect_at(name_space, root);
    };
    machine.os_facts = [root] { return sysinfo::lnx::os_facts_at({root}); };
    machine.platform = "linux";
    return machine;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        return report::finish(report::run_report(arguments, linux_machine(machine_root())));
    } catch (const std::bad_alloc&) {
        // Outside run_report (the arguments, writing the output): one line still.
        std::fputs("tovaro-report: not enough memory\n", stderr);
        return report::EXIT_INCOMPLETE;
    }
}
