#include "resource_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/resource_directory.h"

namespace qt_window {

QString resource_directory(const QString& exe_dir) {
    // The choice is the shell's, shared with the Win32 window; Qt only answers what exists.
    const shell::FileSystemProbe probe{
        [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); },
        [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }};
    const std::string chosen = shell::resource_directory(
        QDir(exe_dir).absolutePath().toStdString(), QDir::currentPath().toStdString(), probe, '/');
    return QDir::cleanPath(QString::fromStdString(chosen));
}

QString resource_path(const QString& relative_path) {
    // Before the application object exists there is no executable directory to ask for.
    const QString exe_dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QString base = exe_dir.isEmpty() ? QDir::currentPath() : resource_directory(exe_dir);
    return QDir(base).filePath(relative_path);
}

}  // namespace qt_window
