#include "resource_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char* const ASSET_NAMES[] = {"TovaroOrvel_Rg.ttf", "tovaro-logo.png"};

}  // namespace

QString resource_directory(const QString& exe_dir) {
    const QDir exe(exe_dir);
    const QString shared = exe.absoluteFilePath("../share/tovaro-ultimate-tool");
    if (QFileInfo(shared).isDir()) return QDir::cleanPath(shared);
    for (const char* name : ASSET_NAMES)
        if (QFileInfo::exists(exe.absoluteFilePath(name))) return QDir::cleanPath(exe_dir);
    return QDir::currentPath();
}

QString resource_path(const QString& relative_path) {
    // Before the application object exists there is no executable directory to ask for.
    const QString exe_dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QString base = exe_dir.isEmpty() ? QDir::currentPath() : resource_directory(exe_dir);
    return QDir(base).filePath(relative_path);
}
