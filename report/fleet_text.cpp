/*
 * Formats fleet rows as an aligned text table or as CSV lines. The text table is made in two
 * passes: cells are first cut to CELL_WIDTH and measured, then every line is padded to the widest
 * cell of its column. Widths are counted in terminal columns, not bytes, by display_width and fit,
 * which must agree on each character or the columns would drift. CSV keeps cells whole and needs
 * no other row, so its lines can be written one at a time.
 */
#include "fleet_text.h"

#include <algorithm>

#include "views/text.h"

namespace report {

namespace {

// Both ends belong to the range, so a single character is written with first equal to last.
struct Range {
    char32_t first, last;
};

// Zero width: combining marks, variation selectors, zero-width and direction controls.
constexpr Range ZERO_WIDTH[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x2064},   {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// Two columns: east Asian wide and fullwidth characters, emoji pictures.
constexpr Range WIDE[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool in(const Range (&ranges)[N], char32_t cp) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// U+0301, a combining accent, gives 0, U+4E2D gives 2 and the letter "a" gives 1.
std::size_t width_of(char32_t cp) {
    if (in(ZERO_WIDTH, cp)) return 0;
    return in(WIDE, cp) ? 2 : 1;
}

// The text cut to at most `limit` columns, "…" taking the last one.
std::string fit(const std::string& text, std::size_t limit) {
    // A text that fits is returned untouched, so the mark appears only where something was cut.
    if (display_width(text) <= limit) return text;
    std::string out;
    std::size_t width = 0, pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        std::size_t length = views::decode_utf8(text, pos, cp);
        if (length == 0) length = 1;
        // A single byte of 0x80 or more is not valid UTF-8 on its own; it counts as one column, as
        // in display_width.
        const std::size_t w =
            length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80 ? 1 : width_of(cp);
        // One column is held back for the mark, so limit must be at least 1. With limit 5,
        // "abcdefg" gives "abcd…"; a wide character that does not fit can leave the result a
        // column short.
        if (width + w > limit - 1) break;
        out.append(text, pos, length);
        width += w;
        pos += length;
    }
    return out + "\xE2\x80\xA6";
}

void pad_to(std::string& line, std::size_t from, std::size_t to) {
    if (to > from) line.append(to - from, ' ');
}

std::string csv_field(std::string cell) {
    // Spreadsheets may take a cell with such a start as a formula, so an apostrophe goes in front:
    // =1+1 becomes '=1+1. It is added before the quoting, so it lands inside the quotes.
    if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@' ||
                          cell[0] == '\t' || cell[0] == '\r'))
        cell.insert(0, 1, '\'');
    // Only a cell with a comma, quote or line break is quoted, with its own quotes doubled: 15"
    // wide becomes "15"" wide".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::size_t display_width(std::string_view utf8) {
    std::size_t width = 0, pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = views::decode_utf8(utf8, pos, cp);
        // A byte that cannot be decoded takes one column and is stepped over alone, so the loop
        // always advances.
        if (length == 0) {
            ++width;
            ++pos;
            continue;
        }
        width += width_of(cp);
        pos += length;
    }
    return width;
}

std::string fleet_text(const std::vector<FleetRow>& rows) {
    constexpr std::size_t COLUMNS = FLEET_COLUMNS.size();
    std::vector<std::array<std::string, COLUMNS>> shown;
    shown.reserve(rows.size());
    std::array<std::size_t, COLUMNS> widths{};
    // Headings set the smallest width of each column; cells can only widen it.
    for (std::size_t c = 0; c < COLUMNS; ++c) widths[c] = display_width(FLEET_COLUMNS[c].heading);
    std::size_t ok = 0;
    for (const auto& row : rows) {
        ok += row.ok;
        auto& cells = shown.emplace_back();
        for (std::size_t c = 0; c < COLUMNS; ++c) {
            cells[c] = fit(row.cells[c], CELL_WIDTH);
            widths[c] = std::max(widths[c], display_width(cells[c]));
        }
    }
    // Builds a line from any source of cells, so headings, dashes and rows share one alignment.
    // column counts screen columns, since line.size() would count bytes.
    auto line_of = [&](auto cell_at) {
        std::string line;
        std::size_t column = 0;
        for (std::size_t c = 0; c < COLUMNS; ++c) {
            if (c > 0) {
                line += "  ";
                column += 2;
            }
            const std::string cell = cell_at(c);
            line += cell;
            // With widths 6 and 4, a first cell "pc1" ends at column 3 and is padded to 6; after
            // the gap of two the next cell starts at 8.
            const std::size_t end = column + widths[c];
            column += display_width(cell);
            if (c + 1 < COLUMNS) pad_to(line, column, end);
            column = end;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line + "\n";
    };
    std::string text = line_of([](std::size_t c) { return std::string(FLEET_COLUMNS[c].heading); });
    text += line_of([&](std::size_t c) { return std::string(widths[c], '-'); });
    for (const auto& cells : shown) text += line_of([&](std::size_t c) { return cells[c]; });
    text += "\n" + fleet_count_line(rows.size(), ok) + "\n";
    return text;
}

std::string fleet_csv_heading() {
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding. It belongs only at
    // the start of the output, so the heading must be written first and once.
    std::string line = "\xEF\xBB\xBF";
    for (std::size_t c = 0; c < FLEET_COLUMNS.size(); ++c) {
        if (c > 0) line += ',';
        line += csv_field(std::string(FLEET_COLUMNS[c].heading));
    }
    return line + "\r\n";
}

std::string fleet_csv_line(const FleetRow& row) {
    std::string line;
    // The cells lie in the order of FLEET_COLUMNS, which keeps them under their headings.
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        if (c > 0) line += ',';
        line += csv_field(row.cells[c]);
    }
    return line + "\r\n";
}

std::string fleet_count_line(std::size_t machines, std::size_t ok) {
    return std::to_string(machines) + (machines == 1 ? " machine, " : " machines, ") +
           std::to_string(ok) + " ok";
}

}  // namespace report
