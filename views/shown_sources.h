// The sources as a view reads them: every text a provider hands over (property values and the
// operating-system facts) passes display_value on its way in, so a value is one line of a view
// and can neither add a line nor turn the rest of one around. The views' own line feeds are
// untouched; the recording and the report's JSON read the providers directly and keep every
// value as it was.
#pragma once

#include <memory>

#include "sources.h"

namespace views {

class ShownSources {
  public:
    // `sources` must outlive this object; unset members stay unset.
    explicit ShownSources(const Sources& sources);
    ~ShownSources();
    ShownSources(const ShownSources&) = delete;
    ShownSources& operator=(const ShownSources&) = delete;

    const Sources& sources() const { return shown_; }

  private:
    std::unique_ptr<sysinfo::Connection> w_, w_root_, w_storage_;
    std::unique_ptr<sysinfo::OsFacts> os_;
    Sources shown_;
};

}  // namespace views
