// Where the program's two read-only assets live.
#pragma once

#include <QString>

namespace qt_window {

// The resource directory joined with `relative_path`. The directory is
// <exe dir>/../share/tovaro-ultimate-tool when it exists (build tree and installed tree),
// else the executable's own directory when the assets sit beside it (a Windows folder),
// else the absolute current working directory.
QString resource_path(const QString& relative_path);

// The same choice for a given executable directory; resource_path uses the running program's.
QString resource_directory(const QString& exe_dir);

}  // namespace qt_window
