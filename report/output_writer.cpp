#include "output.h"
#include "output_file.h"

namespace report {

namespace {

// Large enough that a long table goes out in few writes, small enough to bound memory.
constexpr std::size_t FLUSH_AT = std::size_t{1} << 18;
// A piece this large is a large write already: it goes out as it is, not copied first (the
// JSON comes in such pieces, and gathering them would hold up to twice FLUSH_AT of it).
constexpr std::size_t ALONE_AT = std::size_t{1} << 16;

}  // namespace

OutputWriter::OutputWriter(const std::optional<std::string>& file) : file_(file) {
    if (file_) refused_ = replacing_.open(*file_);
}

void OutputWriter::write(std::string_view piece) {
    if (failed()) return;
    if (piece.size() < ALONE_AT) {
        if (buffer_.size() + piece.size() > FLUSH_AT) flush();
        buffer_ += piece;
        return;
    }
    // A long piece (a piece of the JSON, the views' whole text) goes out as it is.
    flush();
    if (!failed()) send(piece);
}

void OutputWriter::flush() {
    if (failed() || buffer_.empty()) return;
    send(buffer_);
    buffer_.clear();
}

void OutputWriter::send(std::string_view bytes) {
    refused_ = file_ ? replacing_.write(bytes) : write_stream(Stream::Out, bytes);
}

std::string OutputWriter::close() {
    flush();
    if (file_ && !failed()) refused_ = replacing_.commit();
    return refused_;
}

}  // namespace report
