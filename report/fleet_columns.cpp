/*
 * Looks up report columns by id and orders rows by a chosen column, comparing digit runs as
 * numbers so that "pc9" comes before "pc10".
 */
#include "fleet_columns.h"

namespace report {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// <0, 0, >0: texts compared byte by byte, but runs of digits by their value.
int natural_compare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t i_end = i, j_end = j;
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            i_end = i;
            j_end = j;
            while (i_end < a.size() && is_digit(a[i_end])) ++i_end;
            while (j_end < b.size() && is_digit(b[j_end])) ++j_end;
            // With leading zeros skipped, the longer run is the larger number, and runs of equal
            // length compare digit by digit. No conversion is made, so no length overflows. For
            // "pc007" and "pc10", one digit is left against two, giving -1.
            if (i_end - i != j_end - j) return i_end - i < j_end - j ? -1 : 1;
            if (int c = a.substr(i, i_end - i).compare(b.substr(j, j_end - j)); c != 0) return c;
            i = i_end;
            j = j_end;
            continue;
        }
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

const FleetColumnEntry* find_fleet_column(std::string_view id) {
    for (const auto& entry : FLEET_COLUMNS)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::string fleet_column_ids() {
    std::string ids;
    for (const auto& entry : FLEET_COLUMNS) {
        if (!ids.empty()) ids += ", ";
        ids += entry.id;
    }
    return ids;
}

bool fleet_row_before(const FleetRow& a, const FleetRow& b, FleetColumn column) {
    if (int c = natural_compare(a[column], b[column]); c != 0) return c < 0;
    // Equal cells are ordered by host. natural_compare finds "pc1" and "pc01" equal, so the plain
    // comparison below settles such pairs and equal rows give false both ways, as a sort needs.
    if (int c = natural_compare(a[FleetColumn::Host], b[FleetColumn::Host]); c != 0) return c < 0;
    return a[FleetColumn::Host] < b[FleetColumn::Host];
}

}  // namespace report
