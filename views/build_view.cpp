#include "build_view.h"

#include <exception>

#include "views.h"

namespace views {

View build_view(const std::string& name, const ViewBuilder& build, const Sources& sources,
                const std::string& connection_error) {
    if (!sources.w)
        return error_view(name,
                          "The system information service could not be opened: " + connection_error);
    try {
        return build(sources);
    } catch (const std::exception& error) {
        return error_view(name, error.what());
    } catch (...) {
        return error_view(name, "unknown error");
    }
}

}  // namespace views
