// The three WMI namespaces the program holds open for its whole run, one connection each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "wmi.h"

namespace sysinfo {

struct NamespaceConnections {
    std::unique_ptr<Connection> w;          // default namespace; opening it is required
    std::unique_ptr<Connection> w_root;     // root\wmi, or unset
    std::unique_ptr<Connection> w_storage;  // root\Microsoft\Windows\Storage, or unset
};

using ConnectFunction = std::function<std::unique_ptr<Connection>(std::string_view)>;

// Opens `w` (a failure propagates), then `w_root` and `w_storage` as one guarded step: if
// either fails both stay unset, and `w_storage` is not tried after a failed `w_root`.
NamespaceConnections open_connections(const ConnectFunction& connect_to = connect);

// `open` that never throws: its connections, or none and the reason (`error` is set exactly
// when `w` is unset). The windows and the report all take their connections this way.
struct OpenedConnections {
    NamespaceConnections connections;
    std::string error;
};
OpenedConnections open_guarded(const std::function<NamespaceConnections()>& open);

}  // namespace sysinfo
