// The asset folder search both windows use: the shared folder of an installed or built tree,
// else beside the program, else the current folder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/resource_directory.h"

namespace {

// A file system of the given folders and files, nothing else.
shell::FileSystemProbe probe_of(std::set<std::string> folders, std::set<std::string> files) {
    // Both lambdas capture the sets by copy, so the returned probe stays usable after the
    // parameters are gone. The first answers for folders alone.
    return {[folders](const std::string& p) { return folders.count(p) > 0; },
            [files, folders](const std::string& p) {
                // A folder exists too, so both sets count here. A path listed just in files exists
                // without being a folder, which is what the case of a file named like the folder
                // relies on.
                return files.count(p) > 0 || folders.count(p) > 0;
            }};
}

TEST(ResourceDirectory, PicksTheFirstPlaceThatHasTheAssets) {
    struct Case {
        const char* name;
        // Full paths that exist for this row, matched as exact strings: a doubled or missing
        // separator in a looked-up path finds nothing.
        std::set<std::string> folders, files;
        const char* exe_dir;
        // Given per row, so Windows and Linux paths are both tested whatever the platform of the
        // build.
        char separator;
        // "C:\\cwd" is the current folder passed for every row, so it means nothing was found. In
        // the last row /share/tovaro-ultimate-tool exists, yet an empty exe_dir must not be taken
        // for the root and lead there.
        const char* expected;
    } cases[] = {
        {"tree's share folder",
         {"C:\\app\\share\\tovaro-ultimate-tool"},
         {},
         "C:\\app\\bin",
         '\\',
         "C:\\app\\share\\tovaro-ultimate-tool"},
        {"share folder wins over assets beside",
         {"/opt/t/share/tovaro-ultimate-tool"},
         {"/opt/t/bin/tovaro-logo.png"},
         "/opt/t/bin",
         '/',
         "/opt/t/share/tovaro-ultimate-tool"},
        {"trailing separator",
         {"/usr/share/tovaro-ultimate-tool"},
         {},
         "/usr/bin/",
         '/',
         "/usr/share/tovaro-ultimate-tool"},
        {"font beside the program",
         {},
         {"D:\\Tools\\Tovaro\\TovaroOrvel_Rg.ttf"},
         "D:\\Tools\\Tovaro",
         '\\',
         "D:\\Tools\\Tovaro"},
        {"logo beside the program",
         {},
         {"D:\\Tools\\Tovaro\\tovaro-logo.png"},
         "D:\\Tools\\Tovaro",
         '\\',
         "D:\\Tools\\Tovaro"},
        {"unrelated file beside",
         {},
         {"D:\\Tools\\Tovaro\\readme.txt"},
         "D:\\Tools\\Tovaro",
         '\\',
         "C:\\cwd"},
        {"a file named like the folder is no folder",
         {},
         {"C:\\app\\share\\tovaro-ultimate-tool"},
         "C:\\app\\bin",
         '\\',
         "C:\\cwd"},
        {"program at a drive's root",
         {"C:\\share\\tovaro-ultimate-tool"},
         {},
         "C:\\",
         '\\',
         "C:\\share\\tovaro-ultimate-tool"},
        {"program in a root folder",
         {"/share/tovaro-ultimate-tool"},
         {},
         "/bin",
         '/',
         "/share/tovaro-ultimate-tool"},
        {"no program folder known", {"/share/tovaro-ultimate-tool"}, {}, "", '/', "C:\\cwd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::resource_directory(c.exe_dir, "C:\\cwd", probe_of(c.folders, c.files),
                                            c.separator),
                  c.expected)
            << c.name;
    }
}

TEST(ResourceDirectory, JoinsWithOneSeparator) {
    EXPECT_EQ(shell::join_path("C:\\a", "f.png", '\\'), "C:\\a\\f.png");
    EXPECT_EQ(shell::join_path("C:\\a\\", "f.png", '\\'), "C:\\a\\f.png");
    EXPECT_EQ(shell::join_path("/a/", "f.png", '/'), "/a/f.png");
    // An empty folder adds no separator: "/f.png" would point at the root instead of a relative
    // name.
    EXPECT_EQ(shell::join_path("", "f.png", '/'), "f.png");
}

}  // namespace
