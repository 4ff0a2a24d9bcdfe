// Where the program's two read-only assets live: see shell::resource_directory.
#pragma once

#include <string>

// The resource directory joined with `relative_path`: <exe dir>\..\share\tovaro-ultimate-tool
// when it exists, else the program's own folder when the assets sit beside it, else the
// absolute current working directory.
std::wstring resource_path(const std::string& relative_path);
