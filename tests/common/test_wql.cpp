/*
 * Checks the text of WQL queries and the catalog of classes and properties they are built from.
 * Tables of inputs go through build_wql, which must either return the exact query or throw
 * WmiError. The catalog tests then pass each entry through the same function, so a misspelt or
 * malformed entry name is caught without running a query, and compare the listed CIM types with
 * what cim_type looks up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sysinfo/catalog.h"
#include "sysinfo/wql.h"

using namespace sysinfo;

TEST(Wql, QueriesNameOnlyWhatIsRead) {
    struct Case {
        std::string class_name;
        std::vector<std::string> properties;
        std::optional<Filter> filter;
        std::string expected;
    };
    // An empty property list turns into SELECT *. The largest unsigned value lies beyond the
    // signed range, so it must be printed as unsigned. In the text a\'b"c the backslash is doubled
    // and the single quote gains a backslash, while the double quote stays as it is, because the
    // literal is delimited by single quotes.
    const std::vector<Case> cases = {
        {"Win32_BIOS", {"SerialNumber"}, std::nullopt, "SELECT SerialNumber FROM Win32_BIOS"},
        {"Win32_BaseBoard",
         {"Manufacturer", "Product"},
         std::nullopt,
         "SELECT Manufacturer, Product FROM Win32_BaseBoard"},
        {"Win32_Processor", {}, std::nullopt, "SELECT * FROM Win32_Processor"},
        // WMI matches nothing for `IPEnabled = 1`: booleans must be TRUE/FALSE.
        {"Win32_NetworkAdapterConfiguration",
         {"MACAddress"},
         Filter{"IPEnabled", true},
         "SELECT MACAddress FROM Win32_NetworkAdapterConfiguration WHERE IPEnabled = TRUE"},
        {"X", {"A"}, Filter{"B", false}, "SELECT A FROM X WHERE B = FALSE"},
        {"X", {"A"}, Filter{"Index", std::int64_t{-3}}, "SELECT A FROM X WHERE Index = -3"},
        {"X",
         {"A"},
         Filter{"Size", std::uint64_t{18446744073709551615ull}},
         "SELECT A FROM X WHERE Size = 18446744073709551615"},
        {"X", {"A"}, Filter{"Name", std::string("eth0")}, "SELECT A FROM X WHERE Name = 'eth0'"},
        // Backslash and quote escaped, so the text cannot end the literal early.
        {"X",
         {"A"},
         Filter{"Path", std::string("C:\\Windows")},
         "SELECT A FROM X WHERE Path = 'C:\\\\Windows'"},
        {"X",
         {"A"},
         Filter{"Name", std::string("x' OR Name <> '")},
         "SELECT A FROM X WHERE Name = 'x\\' OR Name <> \\''"},
        {"X",
         {"A"},
         Filter{"Name", std::string("a\\'b\"c")},
         "SELECT A FROM X WHERE Name = 'a\\\\\\'b\"c'"},
        {"X", {"A"}, Filter{"Name", std::string()}, "SELECT A FROM X WHERE Name = ''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build_wql(c.class_name, c.properties, c.filter), c.expected) << c.expected;
}

TEST(Wql, RejectsWhatIsNotANameOrHasNoLiteral) {
    // A star is refused as a property name even though an empty list yields one. The pair A and
    // B;C shows that names after the first are checked as well, and the last row holds a non-ASCII
    // letter in UTF-8.
    const std::vector<std::pair<std::string, std::vector<std::string>>> bad_names = {
        {"Win32_BIOS WHERE 1=1", {"A"}},
        {"", {"A"}},
        {"9Class", {"A"}},
        {"X", {"A, B"}},
        {"X", {"*"}},
        {"X", {""}},
        {"X", {"A", "B;C"}},
        {"X", {"Na\xC3\xA4me"}},
    };
    for (const auto& [cls, props] : bad_names) EXPECT_THROW(build_wql(cls, props), WmiError) << cls;
    // The value is a valid boolean, so only the filter's property name can cause this error.
    EXPECT_THROW(build_wql("X", {"A"}, Filter{"B = 1 OR B", true}), WmiError);
    EXPECT_THROW(build_wql("X", {"A"}, Filter{"B", Value{}}), WmiError);
    EXPECT_THROW(build_wql("X", {"A"}, Filter{"B", Texts{"a"}}), WmiError);
}

TEST(Catalog, EveryEntryMakesAQuery) {
    std::set<std::string> seen;
    for (const auto& entry : catalog()) {
        // An empty list would not fail in build_wql; it would quietly ask for every property.
        EXPECT_FALSE(entry.properties.empty()) << entry.class_name;
        EXPECT_NO_THROW(build_wql(entry.class_name, entry.properties, entry.filter))
            << entry.class_name;
        // The key joins namespace and class, so the same class name may appear under two
        // namespaces but not twice under one.
        EXPECT_TRUE(
            seen.insert(std::string(entry.name_space) + " " + std::string(entry.class_name)).second)
            << "listed twice: " << entry.class_name;
    }
    const std::vector<std::string_view> expected = {NAMESPACE_DEFAULT, NAMESPACE_WMI,
                                                    NAMESPACE_STORAGE};
    EXPECT_EQ(catalog_namespaces(), expected);
}

// The recording writes each property's CIM type: every property has one, of the types the
// value model can hold, and the filter's property too.
TEST(Catalog, EveryPropertyHasItsDocumentedCimType) {
    const std::set<std::string_view> known = {"string", "string[]", "boolean", "uint8", "uint16",
                                              "uint32", "uint64",   "sint32",  "sint64"};
    for (const auto& entry : catalog()) {
        // This has to stop the test: the loop below indexes cim_types by property position and
        // would read past the end of a shorter list.
        ASSERT_EQ(entry.cim_types.size(), entry.properties.size()) << entry.class_name;
        for (std::size_t i = 0; i < entry.properties.size(); ++i) {
            EXPECT_TRUE(known.count(entry.cim_types[i])) << entry.properties[i];
            EXPECT_EQ(cim_type(entry.class_name, entry.properties[i]), entry.cim_types[i]);
        }
        if (entry.filter) {
            EXPECT_TRUE(known.count(entry.filter_cim_type)) << entry.class_name;
        }
    }
    // Lookup ignores case in both the class and the property name.
    EXPECT_EQ(cim_type("win32_videocontroller", "adapterram"), "uint32");
    EXPECT_EQ(cim_type("MSFT_PhysicalDisk", "Size"), "uint64");
    EXPECT_EQ(cim_type("Win32_NetworkAdapterConfiguration", "IPEnabled"), "boolean");
    EXPECT_EQ(cim_type("Win32_NetworkAdapterConfiguration", "IPAddress"), "string[]");
    // An unknown property gives an empty text, not an exception.
    EXPECT_EQ(cim_type("Win32_BIOS", "Nonexistent"), "");
}
