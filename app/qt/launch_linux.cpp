// On Linux the buttons open the nearest tool of the desktop: the first one installed from a
// short list per Windows target. Each candidate is a fixed argument list started directly,
// never through a shell, so nothing outside the program can change what runs.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/launch.h"
#include "sysinfo/failure.h"

namespace {

struct Candidate {
    const char* program;
    QStringList arguments;
};

struct Target {
    const char* windows_name;
    const char* what;  // for the reason text: "No <what> is installed."
    std::vector<Candidate> candidates;
};

const std::vector<Target>& targets() {
    static const std::vector<Target> table = {
        {"ms-settings:about",
         "about-this-computer page",
         {{"gnome-control-center", {"info-overview"}},  // GNOME 40 to 45
          {"kinfocenter", {}},
          {"xfce4-about", {}},
          {"cinnamon-settings", {"info"}},
          {"mate-system-monitor", {}}}},
        {"msinfo32.exe",
         "system-information tool",
         {{"hardinfo2", {}},
          {"hardinfo", {}},
          {"kinfocenter", {}},
          {"gnome-control-center", {"info-overview"}},
          {"xfce4-about", {}}}},
        {"dxdiag.exe",
         "graphics-information tool",
         {{"hardinfo2", {}},
          {"hardinfo", {}},
          {"kinfocenter", {}},
          {"nvidia-settings", {}},
          {"gnome-control-center", {"info-overview"}}}},
        {"ms-settings:appsfeatures",
         "software manager",
         {{"gnome-software", {"--mode", "installed"}},
          {"plasma-discover", {"--mode", "installed"}},
          {"mintinstall", {}},
          {"synaptic-pkexec", {}}}},
        {"ms-settings:windowsupdate",
         "update tool",
         {{"gnome-software", {"--mode", "updates"}},
          {"plasma-discover", {"--mode", "update"}},
          {"update-manager", {}},
          {"mintupdate", {}}}},
    };
    return table;
}

}  // namespace

namespace shell {

std::optional<std::string> launch(const views::Launch& what) {
    const Target* target = nullptr;
    for (const auto& entry : targets())
        if (what.target == entry.windows_name) target = &entry;
    if (!target)
        return sysinfo::with_support_code("This button has nothing to open on this system.",
                                          "no stand-in for \"" + what.target + "\"");

    QStringList tried;
    for (const auto& candidate : target->candidates) {
        if (!tried.contains(candidate.program)) tried << candidate.program;
        const QString path = QStandardPaths::findExecutable(candidate.program);
        if (path.isEmpty()) continue;
        // Detached: the tool outlives this window and is never waited for.
        if (QProcess::startDetached(path, candidate.arguments)) return std::nullopt;
        return sysinfo::with_support_code(
            QString("%1 is installed but did not start. Try to start it from the applications "
                    "menu.")
                .arg(candidate.program)
                .toStdString(),
            (path + " could not be started").toStdString());
    }
    // What to install, and the words to look for in the software manager.
    return QString("No %1 is installed. Install one of these programs: %2.")
        .arg(target->what, tried.join(", "))
        .toStdString();
}

}  // namespace shell
