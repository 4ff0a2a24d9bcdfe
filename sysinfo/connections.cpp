/*
 * Opens the namespaces through a given connect function. open_guarded wraps such an opening and
 * turns whatever it throws into an error text with no connections.
 */
#include "connections.h"

#include "failure.h"

namespace sysinfo {

NamespaceConnections open_connections(const ConnectFunction& connect_to) {
    NamespaceConnections c;
    c.w = connect_to(NAMESPACE_DEFAULT);
    try {
        c.w_root = connect_to(NAMESPACE_WMI);
        c.w_storage = connect_to(NAMESPACE_STORAGE);
    } catch (...) {
        // `w_root` may have opened before `w_storage` threw, so it is dropped too.
        c.w_root.reset();
        c.w_storage.reset();
    }
    return c;
}

OpenedConnections open_guarded(const std::function<NamespaceConnections()>& open) {
    OpenedConnections opened;
    try {
        opened.connections = open();
    } catch (...) {
        opened.connections = {};
        opened.error = failure_reason();
    }
    // Covers an `open` that returns without `w` but does not throw.
    if (!opened.connections.w && opened.error.empty()) opened.error = "no connection";
    return opened;
}

}  // namespace sysinfo
