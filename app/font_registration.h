// Making the program's font file usable by this process only.
#pragma once

#include <QString>
#include <optional>

// The family the program's font file is expected to provide.
inline constexpr const char* FONT_FAMILY = "Tovaro Orvel";
// What the window uses when the file cannot be registered.
inline constexpr const char* FONT_FALLBACK = "Segoe UI";

// Registers the font file privately for this process and checks that it provides
// FONT_FAMILY. Gives nullopt on success, else the reason as a readable message.
std::optional<QString> register_font(const QString& path);

// The part both platforms share: makes the file known to Qt's font database and checks the
// family. Gives nullopt on success, else the reason.
std::optional<QString> register_with_qt(const QString& path);
