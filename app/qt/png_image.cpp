#include "png_image.h"

#include <png.h>

#include <QFile>
#include <QFileInfo>

namespace qt_window {
namespace {

// The pictures are a few kilobytes; the bounds keep a damaged or planted file from asking for
// gigabytes.
constexpr qint64 MAX_FILE_BYTES = 8 << 20;
constexpr png_uint_32 MAX_SIDE = 4096;

QImage fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return {};
}

}  // namespace

QImage read_png(const QString& path, QString* error) {
    // Only a regular file (or a picture compiled into the program): a FIFO would block the open.
    if (!QFileInfo(path).isFile()) return fail(error, "not a file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(error, file.errorString());
    const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
    if (bytes.size() > MAX_FILE_BYTES) return fail(error, "file too large");

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(),
                                          static_cast<std::size_t>(bytes.size())))
        return fail(error, QString::fromUtf8(png.message));
    if (png.width == 0 || png.height == 0 || png.width > MAX_SIDE || png.height > MAX_SIDE) {
        png_image_free(&png);
        return fail(error, "image size out of range");
    }
    png.format = PNG_FORMAT_RGBA;  // straight alpha, byte order R, G, B, A
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 QImage::Format_RGBA8888);
    if (image.isNull()) {
        png_image_free(&png);
        return fail(error, "out of memory");
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(),
                               static_cast<png_int_32>(image.bytesPerLine()), nullptr))
        return fail(error, QString::fromUtf8(png.message));  // finish_read frees on failure
    return image;
}

}  // namespace qt_window
