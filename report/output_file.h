// Where the report's output goes: standard output, or a file that no reader ever sees half
// written. For a file the bytes go to a new temporary file in the same folder (so the rename
// stays on one file system, a share included), which then takes the file's name in one
// rename; a failure leaves the old file, if any, as it was and removes the temporary one.
// Writing the file ourselves also keeps the bytes UTF-8 on Windows, where a shell's
// redirection may re-encode them (PowerShell 5.1's `>` writes UTF-16).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// A temporary file beside `target`, renamed onto it by commit().
class ReplacingFile {
  public:
    // Empty when the temporary file was made; else why not.
    std::string open(const std::string& utf8_target);
    std::string write(std::string_view bytes);
    // Flushes to the disk, closes and renames onto the target.
    std::string commit();
    ~ReplacingFile();  // removes the temporary file unless committed

    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

  private:
    void discard();
    std::string target_, temporary_;
    std::intptr_t handle_ = -1;  // a file descriptor, or a Windows HANDLE
};

// Pieces of output, written as they come (each piece whole UTF-8, so a console never gets
// half a character), to standard output or through a ReplacingFile. The first refusal is
// kept and nothing is written after it.
class OutputWriter {
  public:
    explicit OutputWriter(const std::optional<std::string>& file);
    void write(std::string_view piece);
    // Everything written and, for a file, renamed into place: empty; else the reason.
    std::string close();
    bool failed() const { return !refused_.empty(); }

  private:
    void flush();
    void send(std::string_view bytes);
    std::optional<std::string> file_;
    ReplacingFile replacing_;
    std::string buffer_;
    std::string refused_;
};

}  // namespace report
