// Small pieces the four view files share: reaching a connection, reading one fact with a
// fallback.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "model.h"
#include "sysinfo/failure.h"
#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"
#include "text.h"
#include "views.h"

namespace views {

namespace detail {

// An unset connection behaves like a failed query.
inline sysinfo::Connection& connection(sysinfo::Connection* c, std::string_view name_space) {
    if (!c)
        throw sysinfo::WmiError(sysinfo::with_support_code(
            "The system information service could not be opened.",
            "the WMI namespace " + std::string(name_space) + " is not open"));
    return *c;
}

inline sysinfo::OsFacts& os_facts(sysinfo::OsFacts* os) {
    if (!os) throw std::runtime_error("The operating-system facts are not available");
    return *os;
}

// One fact of a report: what `read` gives, or "N/A" when it cannot be read.
template <class Read>
std::string or_not_available(Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const std::exception&) {
        return std::string(NOT_AVAILABLE);
    }
}

}  // namespace detail
}  // namespace views
