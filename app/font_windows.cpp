#include <windows.h>

#include <QFileInfo>

#include "font_registration.h"

namespace {

QString last_error_text() {
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = length ? QString::fromWCharArray(buffer, int(length)).trimmed()
                          : QString("error %1").arg(code);
    LocalFree(buffer);
    return text;
}

}  // namespace

std::optional<QString> register_font(const QString& path) {
    if (!QFileInfo(path).isFile()) return QString("font file not found: %1").arg(path);
    // Private to this process: GDI text (native dialogs, the title bar) can use it too.
    const std::wstring native =
        QFileInfo(path).absoluteFilePath().replace('/', '\\').toStdWString();
    SetLastError(0);
    if (AddFontResourceExW(native.c_str(), FR_PRIVATE, nullptr) == 0)
        return QString("no font was added from %1: %2").arg(path, last_error_text());
    // Qt draws with its own font database, so the same file is made known to it as well.
    return register_with_qt(path);
}
