// The machine as a view reads it: every text a provider hands over (property values and the
// operating-system facts) passes display_value on its way in, so a value is one line of a view
// and can neither add a line nor turn the rest of one around. The views' own line feeds are
// untouched; the recording and the report's JSON read the providers directly and keep every
// value as it was.
#pragma once

#include <memory>

#include "machine_access.h"

namespace views {

class ShownAccess {
  public:
    // `access` must outlive this object; unset members stay unset.
    explicit ShownAccess(const MachineAccess& access);
    ~ShownAccess();
    ShownAccess(const ShownAccess&) = delete;
    ShownAccess& operator=(const ShownAccess&) = delete;

    const MachineAccess& access() const { return shown_; }

  private:
    std::unique_ptr<sysinfo::Connection> w_, w_root_, w_storage_;
    std::unique_ptr<sysinfo::OsFacts> os_;
    MachineAccess shown_;
};

}  // namespace views
