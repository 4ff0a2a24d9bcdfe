// tovaro-report on Windows: WMI through the COM client. The console is switched to UTF-8 for
// the run (and back afterwards, since the code page belongs to the console, not to us), and
// both streams are binary: the bytes are the same as on Linux, with line feeds alone, whether
// they go to a console, a pipe or a file.
// windows.h first, shellapi.h needs it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "run_report.h"
#include "sysinfo/windows/variant.h"

namespace {

class Utf8Console {
  public:
    Utf8Console() : previous_(GetConsoleOutputCP()) {
        if (previous_ != 0) SetConsoleOutputCP(CP_UTF8);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
    }
    ~Utf8Console() {
        if (previous_ != 0) SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

  private:
    UINT previous_;  // 0 when the process has no console
};

// The arguments as UTF-8, whatever the ANSI code page: a view name typed with non-ASCII
// letters is still named correctly in the error message.
std::vector<std::string> utf8_arguments() {
    std::vector<std::string> out;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return out;
    for (int i = 1; i < count; ++i) out.push_back(sysinfo::to_utf8(wide[i]));
    LocalFree(wide);
    return out;
}

}  // namespace

int main() {
    Utf8Console console;
    try {
        report::MachineOpener machine;
        machine.connect = [](std::string_view name_space) { return sysinfo::connect(name_space); };
        machine.os_facts = [] { return sysinfo::live_os_facts(); };
        machine.platform = "windows";
        return report::finish(report::run_report(utf8_arguments(), machine));
    } catch (const std::bad_alloc&) {
        // Outside run_report (the arguments, writing the output): one line still.
        std::fputs("tovaro-report: not enough memory\n", stderr);
        return report::EXIT_INCOMPLETE;
    }
}
