/*
 * Turns the command line into Options or a UsageError, and holds the help and version texts.
 * parse_options first reads the arguments from left to right and only notes what was given; which
 * options go together is checked after the loop, so their order on the command line does not
 * matter there. The helpers that can fail return an optional error, empty when all went well, and
 * the first error ends the parsing. The names offered in messages and help come from the view
 * table and the fleet columns, so they follow a change there.
 */
#include "options.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "fleet_columns.h"

namespace report {

namespace {

constexpr std::string_view VIEW_OPTION = "--view";
constexpr std::string_view FROM_OPTION = "--from";
// The options that value_option recognises and set_value stores. A name added here needs a slot in
// set_value too, or its value would be taken for the folder of --fleet.
constexpr std::string_view VALUE_OPTIONS[] = {"--output", "--fleet", "--format", "--sort"};

std::string view_names() {
    std::string names;
    for (const auto& view : views::VIEW_TABLE) {
        if (!names.empty()) names += ", ";
        names += view.id;
    }
    return names;
}

// "hardware,network": each name once, in the order given.
std::optional<UsageError> add_views(std::string_view list,
                                    std::vector<const views::ViewEntry*>& out) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma the count is huge and substr cuts it to what is left.
        // "hardware,network" gives "hardware" (start 0, comma 8), then "network" (start 9, no
        // comma). An empty list or a comma at the end gives an empty name, which is looked up like
        // the others.
        const std::string_view name = list.substr(start, comma - start);
        const views::ViewEntry* view = views::find_view(name);
        if (!view)
            return UsageError{"unknown view '" + std::string(name) + "' for --view (one of " +
                              view_names() + ")"};
        // Entries are compared by address, as they all come from the one table. `out` still holds
        // the views of earlier --view options, so a name repeated across options is dropped as
        // well.
        if (std::find(out.begin(), out.end(), view) == out.end()) out.push_back(view);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

// The column ids for the help text, wrapped under its second column.
std::string indented_ids() {
    // As wide as the first column of help_text(); the two must change together.
    const std::string indent(19, ' ');
    std::string out = indent, line;
    const std::string ids = fleet_column_ids();
    std::size_t start = 0;
    while (start < ids.size()) {
        std::size_t end = ids.find(' ', start);
        if (end == std::string::npos) end = ids.size();
        const std::string word = ids.substr(start, end - start);
        // The 1 is the blank before the word. A line may fill 80 columns exactly: with 52
        // characters in `line`, a word of 8 still fits (19 + 52 + 1 + 8) and one of 9 starts a new
        // line. An empty line takes its word whatever the length, so no line is left blank.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 80) {
            out += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line + "\n";
}

// "--output" for "--output" and "--output=FILE".
std::optional<std::string_view> value_option(std::string_view argument) {
    // The "=" check keeps a longer name such as "--outputs" from passing for "--output". What is
    // returned is the constant, not a part of the argument, so its length tells parse_options
    // whether a value is attached and where it starts.
    for (std::string_view name : VALUE_OPTIONS)
        if (argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                                 argument[name.size()] == '='))
            return name;
    return std::nullopt;
}

// --fleet stands alone; --format and --sort belong to it.
std::optional<UsageError> fleet_choices(Options& options, bool json, bool html,
                                        const std::optional<std::string>& format,
                                        const std::optional<std::string>& sort) {
    // An empty folder means that --fleet was not given; set_value refuses an empty value, so the
    // two cannot be confused.
    if (options.fleet.empty()) {
        if (format) return UsageError{"--format needs --fleet"};
        if (sort) return UsageError{"--sort needs --fleet"};
        return std::nullopt;
    }
    if (options.from) return UsageError{"--fleet cannot be combined with --from"};
    if (options.redact) return UsageError{"--fleet cannot be combined with --redact"};
    if (json) return UsageError{"--fleet cannot be combined with --json"};
    if (html) return UsageError{"--fleet cannot be combined with --html (use --format html)"};
    if (!options.views.empty()) return UsageError{"--fleet cannot be combined with --view"};
    // Without --format or --sort the defaults that Options starts with stay in place.
    if (format) {
        if (*format != "text" && *format != "csv" && *format != "html")
            return UsageError{"unknown format '" + *format +
                              "' for --format (one of text, csv, html)"};
        options.format = *format;
    }
    if (sort) {
        if (!find_fleet_column(*sort))
            return UsageError{"unknown column '" + *sort + "' for --sort (one of " +
                              fleet_column_ids() + ")"};
        options.sort = *sort;
    }
    return std::nullopt;
}

}  // namespace

std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments) {
    Options options;
    bool help = false, version = false, json = false, html = false, options_ended = false;
    std::optional<std::string> format, sort;
    // --output, --fleet, --format and --sort: "--name VALUE" or "--name=VALUE", each once.
    auto set_value = [&](std::string_view name,
                         std::string_view value) -> std::optional<UsageError> {
        // No slot means --fleet, whose field is a plain string; there an empty string, not an
        // empty optional, stands for "not given yet".
        std::optional<std::string>* slot = name == "--output"   ? &options.output
                                           : name == "--format" ? &format
                                           : name == "--sort"   ? &sort
                                                                : nullptr;
        const bool given = slot ? slot->has_value() : !options.fleet.empty();
        // Tested before the value is looked at, so "--output=a --output=" is reported as given
        // twice, not as lacking a file name.
        if (given) return UsageError{std::string(name) + " is given twice"};
        if (value.empty())
            return UsageError{std::string(name) + " needs a " +
                              (name == "--output"  ? "file name"
                               : name == "--fleet" ? "folder"
                                                   : "value")};
        if (slot)
            *slot = std::string(value);
        else
            options.fleet = std::string(value);
        return std::nullopt;
    };
    auto set_from = [&](std::string_view file) -> std::optional<UsageError> {
        if (options.from) return UsageError{"--from is given twice"};
        if (file.empty()) return UsageError{"--from needs a file name"};
        options.from = std::string(file);
        return std::nullopt;
    };
    // An option written apart from its value takes the next argument whatever it looks like, by
    // moving `i` on: after "--output --json" the file name is "--json" and JSON is not asked for.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // There are no positional arguments, so "--" may only come last; even a second "--" is an
        // error.
        if (options_ended) {
            return UsageError{"unexpected argument '" + std::string(argument) + "'"};
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--html") {
            html = true;
        } else if (argument == "--redact") {
            options.redact = true;
        } else if (argument == VIEW_OPTION) {
            if (i + 1 == arguments.size())
                return UsageError{"--view needs a view name (one of " + view_names() + ")"};
            if (auto error = add_views(arguments[++i], options.views)) return *error;
        } else if (argument.starts_with("--view=")) {
            if (auto error = add_views(argument.substr(VIEW_OPTION.size() + 1), options.views))
                return *error;
        } else if (argument == FROM_OPTION) {
            if (i + 1 == arguments.size()) return UsageError{"--from needs a file name"};
            if (auto error = set_from(arguments[++i])) return *error;
        } else if (argument.starts_with("--from=")) {
            if (auto error = set_from(argument.substr(FROM_OPTION.size() + 1))) return *error;
        } else if (auto name = value_option(argument)) {
            std::string_view value;
            // Longer than the name means that "=" and a value follow: for "--sort=host" the name
            // has 6 characters and the value starts at 7.
            if (argument.size() > name->size()) {
                value = argument.substr(name->size() + 1);
            } else {
                // The name came last. The empty value lets set_value word the error; it returns
                // one for every empty value, so the result can be dereferenced.
                if (i + 1 == arguments.size()) return *set_value(*name, "");
                value = arguments[++i];
            }
            if (auto error = set_value(*name, value)) return *error;
        } else if (argument.starts_with("-")) {
            return UsageError{"unknown option '" + std::string(argument) + "'"};
        } else {
            return UsageError{"unexpected argument '" + std::string(argument) + "'"};
        }
    }
    // Comes before the mode is chosen, so a misused fleet option is reported even beside --help or
    // --version, while the checks on --json, --html and --redact below are reached only without
    // those two.
    if (auto error = fleet_choices(options, json, html, format, sort)) return *error;
    // The first match wins: help, then version, then the fleet. With --fleet, `json` and `html`
    // are known to be false here, since fleet_choices has refused them. If nothing matches, the
    // mode stays the one Options starts with.
    if (help) {
        options.mode = Options::Mode::Help;
    } else if (version) {
        options.mode = Options::Mode::Version;
    } else if (!options.fleet.empty()) {
        options.mode = Options::Mode::Fleet;
    } else if (html) {
        if (json) return UsageError{"--html cannot be combined with --json"};
        if (options.redact) return UsageError{"--redact needs --json"};
        options.mode = Options::Mode::Html;
    } else if (json) {
        // The JSON holds the facts, not the views: a choice of views would mean nothing there.
        if (!options.views.empty()) return UsageError{"--view cannot be combined with --json"};
        options.mode = Options::Mode::Json;
    } else if (options.redact) {
        return UsageError{"--redact needs --json"};
    }
    // Must stay after the checks above, which read an empty list as "no --view given"; filled
    // earlier, it would make each --json run fail. The loop takes the entries by reference, so the
    // pointers lead into the table and not to a copy.
    if (options.views.empty())
        for (const auto& view : views::VIEW_TABLE) options.views.push_back(&view);
    return options;
}

std::string help_text() {
    // The continuation lines are indented by hand to the second column. indented_ids() brings its
    // own indent and final line feed, so the text around it adds neither.
    return "Usage: tovaro-report [--from FILE] [--view NAME[,NAME...]]... [--html] [--output "
           "FILE]\n"
           "       tovaro-report [--from FILE] --json [--redact] [--output FILE]\n"
           "       tovaro-report --fleet DIR [--format text|csv|html] [--sort COLUMN] [--output "
           "FILE]\n"
           "       tovaro-report --help | --version\n"
           "\n"
           "Prints what the tovaro Ultimate Tool window shows, as plain text.\n"
           "\n"
           "  (no option)      the four views in menu order, each headed \"=== Title ===\"\n"
           "  --view NAME      only the named views, in the order given; a single view is\n"
           "                   printed without a heading, exactly as \"Copy all\" copies it.\n"
           "                   NAME: " +
           view_names() +
           ".\n"
           "                   Repeat the option or give a comma-separated list.\n"
           "  --json           the report as JSON: a summary, and every class and property\n"
           "                   the views read with the operating-system facts, recorded so\n"
           "                   that --from shows this machine on another computer\n"
           "  --redact         with --json: host name, serial number, MAC and IP addresses\n"
           "                   and the names people gave devices replaced by \"[redacted]\"\n"
           "  --from FILE      the machine recorded in FILE (the output of --json) in place\n"
           "                   of this one; with --json, that recording again\n"
           "  --html           the views as one self-contained HTML page (for a ticket or a\n"
           "                   mail)\n"
           "  --output FILE    write to FILE, replaced whole once everything is written\n"
           "  --fleet DIR      one table of the machines recorded in DIR (HOST.json, the\n"
           "                   playbook's HOST.status.json, or an ad-hoc Ansible run's tree\n"
           "                   files), one row per machine, with the reason where its\n"
           "                   collection failed\n"
           "  --format F       the table as text (aligned), csv or html\n"
           "  --sort COLUMN    the table sorted by COLUMN (default host), one of\n" +
           indented_ids() +
           "  -h, --help       this text\n"
           "  --version        the program's version\n"
           "\n"
           "Exit status: 0 done; 1 the facts are incomplete (the system information service\n"
           "or the operating-system facts could not be opened) or the output could not be\n"
           "written; 2 a bad command line, or a FILE that is no recording.\n";
}

// TOVARO_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
std::string version_text() { return "tovaro-report " TOVARO_VERSION "\n"; }

}  // namespace report
