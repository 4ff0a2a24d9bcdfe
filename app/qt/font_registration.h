// Making the program's font file usable by this process only.
#pragma once

#include <QString>
#include <optional>

#include "app/shell.h"

namespace qt_window {

// Registers the font file privately for this process and checks that it provides
// shell::FONT_FAMILY. Gives nullopt on success, else the reason as a readable message.
std::optional<QString> register_font(const QString& path);

}  // namespace qt_window
