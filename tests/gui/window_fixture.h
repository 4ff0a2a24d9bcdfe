// A window over canned sources. The window owns its connections, so it gets forwarders to a
// fake machine that the test keeps and may change between clicks.
#pragma once

#include <QApplication>
#include <memory>

#include "app/qt/colours.h"
#include "app/qt/dark_theme.h"
#include "app/qt/tovaro_ultimate_tool.h"
#include "common/fake_laptop.h"

// The Linux window and its helpers, and the shell's facts and colours, as the GUI tests name
// them.
using namespace qt_window;
using namespace shell;

namespace gui {

using fake::ForwardConnection;

class ForwardFacts : public sysinfo::OsFacts {
  public:
    explicit ForwardFacts(sysinfo::OsFacts& target) : target_(target) {}
    std::uint64_t total_physical_memory() override { return target_.total_physical_memory(); }
    sysinfo::OsIdentity os_identity() override { return target_.os_identity(); }
    std::string host_name() override { return target_.host_name(); }
    std::string host_ipv4(const std::string& host) override { return target_.host_ipv4(host); }

  private:
    sysinfo::OsFacts& target_;
};

// The laptop of the view tests (common/fake_laptop.h), wired into a window.
struct Machine : fake::Laptop {
    sysinfo::NamespaceConnections connections() {
        sysinfo::NamespaceConnections c;
        c.w = std::make_unique<ForwardConnection>(w);
        if (root_open) c.w_root = std::make_unique<ForwardConnection>(w_root);
        if (storage_open) c.w_storage = std::make_unique<ForwardConnection>(w_storage);
        return c;
    }

    std::unique_ptr<TovaroUltimateTool> window() {
        return std::make_unique<TovaroUltimateTool>(connections(),
                                                    std::make_unique<ForwardFacts>(os));
    }
};

}  // namespace gui
