#include "build_view.h"

#include "sysinfo/failure.h"
#include "views.h"

namespace views {

View build_view(const std::string& name, const ViewBuilder& build, const Sources& sources,
                const std::string& connection_error) {
    if (!sources.w)
        return error_view(
            name, "The system information service could not be opened: " + connection_error);
    return compose_guarded(name, build, sources);
}

View compose_guarded(const std::string& name, const ViewBuilder& build, const Sources& sources) {
    try {
        return build(sources);
    } catch (...) {
        return error_view(name, sysinfo::failure_reason());
    }
}

}  // namespace views
