#include "options.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace report {

namespace {

constexpr std::string_view VIEW_OPTION = "--view";
constexpr std::string_view FROM_OPTION = "--from";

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
        const std::string_view name = list.substr(start, comma - start);
        const views::ViewEntry* view = views::find_view(name);
        if (!view)
            return UsageError{"unknown view '" + std::string(name) + "' for --view (one of " +
                              view_names() + ")"};
        if (std::find(out.begin(), out.end(), view) == out.end()) out.push_back(view);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

}  // namespace

std::variant<Options, UsageError> parse_options(const std::vector<std::string>& arguments) {
    Options options;
    bool help = false, version = false, json = false, options_ended = false;
    auto set_from = [&](std::string_view file) -> std::optional<UsageError> {
        if (options.from) return UsageError{"--from is given twice"};
        if (file.empty()) return UsageError{"--from needs a file name"};
        options.from = std::string(file);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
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
        } else if (argument.starts_with("-")) {
            return UsageError{"unknown option '" + std::string(argument) + "'"};
        } else {
            return UsageError{"unexpected argument '" + std::string(argument) + "'"};
        }
    }
    if (help) {
        options.mode = Options::Mode::Help;
    } else if (version) {
        options.mode = Options::Mode::Version;
    } else if (json) {
        // The JSON holds the facts, not the views: a choice of views would mean nothing there.
        if (!options.views.empty()) return UsageError{"--view cannot be combined with --json"};
        options.mode = Options::Mode::Json;
    } else if (options.redact) {
        return UsageError{"--redact needs --json"};
    }
    if (options.views.empty())
        for (const auto& view : views::VIEW_TABLE) options.views.push_back(&view);
    return options;
}

std::string help_text() {
    return "Usage: tovaro-report [--from FILE] [--view NAME[,NAME...]]...\n"
           "       tovaro-report [--from FILE] --json [--redact]\n"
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
           "  -h, --help       this text\n"
           "  --version        the program's version\n"
           "\n"
           "Exit status: 0 done; 1 the facts are incomplete (the system information service\n"
           "or the operating-system facts could not be opened) or the output could not be\n"
           "written; 2 a bad command line, or a FILE that is no recording.\n";
}

// TOVARO_VERSION has to be a string literal, since adjacent literals are joined at compile time.
std::string version_text() { return "tovaro-report " TOVARO_VERSION "\n"; }

}  // namespace report
