#include "output.h"
#include "output_file.h"

namespace report {

namespace {

// Large enough that a long table goes out in few writes, small enough to bound memory.
constexpr std::size_t FLUSH_AT = std::size_t{1} << 18;

}  // namespace

OutputWriter::OutputWriter(const std::optional<std::string>& file) : file_(file) {
    if (file_) refused_ = replacing_.open(*file_);
}

void OutputWriter::write(std::string_view piece) {
    if (failed()) return;
    if (piece.size() < FLUSH_AT) {
        buffer_ += piece;
        if (buffer_.size() >= FLUSH_AT) flush();
        return;
    }
    // A long piece (the views' whole text) goes out as it is, not copied into the buffer.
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
