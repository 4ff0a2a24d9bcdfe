// The window's fonts: the program's family at the size and weight of each kind of text.
#pragma once

#include <QFont>
#include <QString>

#include "app/shell.h"

namespace qt_window {

inline constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";

// `with_emoji`: emoji are taken from the colour font before any monochrome fallback.
QFont font_of(const QString& family, shell::TextKind kind, bool with_emoji = false);

}  // namespace qt_window
