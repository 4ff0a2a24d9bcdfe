/*
 * Finds a view by exact, case-sensitive id; the result points into VIEW_TABLE.
 */
#include "view_table.h"

namespace views {

const ViewEntry* find_view(std::string_view id) {
    for (const auto& entry : VIEW_TABLE)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace views
