/*
 * Pins down the data types that carry WMI results, and the opening of the connections they come
 * from. An Instance is an ordered list of named values with an origin beside each, found by name
 * without regard to case; a Value holds null, a number, text, a flag or a Texts list;
 * open_connections decides which namespaces are usable. The tests build values by hand and open
 * fake connections, so no WMI service is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sysinfo/connections.h"
#include "sysinfo/wmi.h"

using namespace sysinfo;

TEST(Instance, MissingPropertyReadsAsNullAndNamesIgnoreCase) {
    // 4293918720 is above 2147483647, the signed 32-bit maximum, so a reading narrowed to 32
    // signed bits would turn negative.
    Instance i{{"Name", std::string("GPU")}, {"AdapterRAM", std::uint64_t{4293918720u}}};
    EXPECT_TRUE(is_null(i.get("Caption")));
    EXPECT_EQ(std::get<std::string>(i.get("name")), "GPU");
    EXPECT_EQ(as_unsigned(i.get("ADAPTERRAM")), 4293918720u);
}

TEST(Instance, KeepsEachPropertysOriginBesideItsValue) {
    Instance i;
    // An Origin lists the absent flag, the variant name and the unmended value in that order: here
    // 8589934592 is the value served, while 4293918720 stays available as the unmended one.
    i.set("AdapterRAM", std::uint64_t{8589934592u},
          Origin{false, "VT_I4", Value{std::uint64_t{4293918720u}}});
    i.set("Caption", Value{}, Origin{true, {}, std::nullopt});
    i.set("Name", std::string("GPU"));
    EXPECT_EQ(i.origin("adapterram").variant, "VT_I4");
    EXPECT_TRUE(values_equal(*i.origin("AdapterRAM").unmended, std::uint64_t{4293918720u}));
    EXPECT_TRUE(i.origin("Caption").absent);
    EXPECT_FALSE(i.origin("Name").absent);
    // A name never set reads as absent, the same answer as one set with an absent origin.
    EXPECT_TRUE(i.origin("NeverSet").absent);
    i.set("Caption", std::string("Camera"));  // replacing a value replaces its origin
    EXPECT_FALSE(i.origin("Caption").absent);
    EXPECT_EQ(i.properties().size(), 3u);
}

// Past the few properties a scan serves, names are looked up by key: the same answers.
TEST(Instance, ManyPropertiesKeepOrderCaseAndReplacement) {
    Instance i;
    for (int n = 0; n < 1000; ++n) i.set("Prop" + std::to_string(n), std::int64_t{n});
    // Replacing under another spelling keeps the first spelling and the place: entry 7 is still
    // called Prop7, now with text.
    i.set("PROP7", std::string("seven"), Origin{false, "VT_BSTR", std::nullopt});
    i.set("prop999", Value{});
    ASSERT_EQ(i.properties().size(), 1000u);
    EXPECT_EQ(i.properties()[7].first, "Prop7");
    EXPECT_EQ(std::get<std::string>(i.get("prop7")), "seven");
    EXPECT_EQ(i.origin("Prop7").variant, "VT_BSTR");
    EXPECT_EQ(as_signed(i.get("PROP15")), 15);
    EXPECT_EQ(as_signed(i.get("prop16")), 16);
    EXPECT_TRUE(is_null(i.get("Prop999")));
    EXPECT_TRUE(i.has("PROP998"));
    EXPECT_FALSE(i.has("Prop1000"));
    const Instance copy = i;
    EXPECT_EQ(as_signed(copy.get("prop500")), 500);
}

// Copies share what they hold until one changes: a change, of a value, an origin or a new
// property, shows in that copy alone, whether few properties or many (looked up by key).
TEST(Instance, ACopyKeepsItsValuesWhenEitherChanges) {
    // With 0 extra properties, Prop0 is new to the copy that sets it; with 40 it replaces an
    // existing one.
    for (const int extra : {0, 40}) {
        SCOPED_TRACE(extra);
        Instance a;
        for (int n = 0; n < extra; ++n) a.set("Prop" + std::to_string(n), std::int64_t{n});
        a.set("Name", std::string("GPU"), Origin{false, "VT_BSTR", std::nullopt});
        // These copies and b are taken before AdapterRAM is added to a, so they must not show it.
        Instances copies(3, a);
        Instance b = a;
        // Setting without an origin resets it: b's variant turns to empty text, while a keeps
        // VT_BSTR.
        b.set("name", std::string("Other"));
        a.set("AdapterRAM", std::uint64_t{8}, Origin{false, "VT_I4", Value{std::uint64_t{4}}});
        copies[0].set("Prop0", std::string("changed"));
        // copies[1] takes the changed content, while copies[2] still shows the original: Prop0 is
        // 0 when there were extras and unset when there were none.
        copies[1] = copies[0];
        EXPECT_EQ(std::get<std::string>(a.get("Name")), "GPU");
        EXPECT_EQ(a.origin("Name").variant, "VT_BSTR");
        EXPECT_TRUE(values_equal(*a.origin("AdapterRAM").unmended, std::uint64_t{4}));
        EXPECT_EQ(std::get<std::string>(b.get("Name")), "Other");
        EXPECT_EQ(b.origin("Name").variant, "");
        EXPECT_FALSE(b.has("AdapterRAM"));
        EXPECT_EQ(b.properties().size(), a.properties().size() - 1);
        EXPECT_EQ(std::get<std::string>(copies[1].get("prop0")), "changed");
        EXPECT_EQ(as_signed(copies[2].get("Prop0")), extra ? 0 : std::optional<std::int64_t>());
        EXPECT_EQ(std::get<std::string>(copies[2].get("NAME")), "GPU");
    }
    const Instance empty;
    Instance filled = empty;
    filled.set("Caption", std::string("Camera"));
    EXPECT_TRUE(empty.properties().empty());
    EXPECT_TRUE(empty.origin("Caption").absent);
    EXPECT_TRUE(filled.has("caption"));
}

TEST(Instance, FirstOfEmptyListFailsWithReadableMessage) {
    Instances none;
    try {
        first(none, "Win32_BIOS");
        FAIL() << "expected an error";
    } catch (const WmiError& e) {
        EXPECT_NE(std::string(e.what()).find("Win32_BIOS"), std::string::npos);
    }
    Instances two{Instance{{"N", std::int64_t{1}}}, Instance{{"N", std::int64_t{2}}}};
    EXPECT_EQ(as_signed(first(two).get("N")), 1);
}

TEST(Values, EqualityComparesNumbersAcrossSignedness) {
    EXPECT_TRUE(values_equal(std::int64_t{7}, std::uint64_t{7}));
    // Cast to unsigned, -1 has the same 64 bits as UINT64_MAX, so a plain cast before comparing
    // would call them equal.
    EXPECT_FALSE(values_equal(std::int64_t{-1}, std::uint64_t{UINT64_MAX}));
    EXPECT_TRUE(values_equal(Value{}, Value{}));
    EXPECT_FALSE(values_equal(Value{}, std::int64_t{0}));
    EXPECT_TRUE(values_equal(true, true));
    EXPECT_FALSE(values_equal(std::string("1"), std::int64_t{1}));
}

namespace {
struct Opened : Connection {
    Instances instances(std::string_view, const std::vector<std::string>&,
                        const std::optional<Filter>&) override {
        return {};
    }
};
}  // namespace

TEST(Connections, OptionalPairIsUnsetWhenEitherFails) {
    struct Case {
        std::string failing;  // namespace that fails to open, "" for none
        bool expect_root, expect_storage;
        std::vector<std::string> expect_tried;
    };
    const std::vector<Case> cases = {
        {"", true, true, {"root\\cimv2", "root\\wmi", "root\\Microsoft\\Windows\\Storage"}},
        {"root\\wmi", false, false, {"root\\cimv2", "root\\wmi"}},
        {"root\\Microsoft\\Windows\\Storage",
         false,
         false,
         {"root\\cimv2", "root\\wmi", "root\\Microsoft\\Windows\\Storage"}},
    };
    // The order is cimv2, wmi, Storage. If wmi fails, Storage is not tried; if Storage fails, the
    // wmi connection already opened is dropped as well, so w_root and w_storage are set together
    // or not at all.
    for (const auto& c : cases) {
        std::vector<std::string> tried;
        auto connections =
            open_connections([&](std::string_view ns) -> std::unique_ptr<Connection> {
                tried.emplace_back(ns);
                if (ns == c.failing) throw WmiError("cannot open");
                return std::make_unique<Opened>();
            });
        EXPECT_TRUE(connections.w) << c.failing;
        EXPECT_EQ(bool(connections.w_root), c.expect_root) << c.failing;
        EXPECT_EQ(bool(connections.w_storage), c.expect_storage) << c.failing;
        EXPECT_EQ(tried, c.expect_tried) << c.failing;
    }
    // The first namespace is required: its failure goes out to the caller instead of leaving w
    // unset.
    EXPECT_THROW(open_connections([](std::string_view) -> std::unique_ptr<Connection> {
                     throw WmiError("no WMI");
                 }),
                 WmiError);
}

namespace {
std::vector<std::string> items_of(const Texts& list) {
    return std::vector<std::string>(list.begin(), list.end());
}
}  // namespace

TEST(Texts, KeepsEveryItemWhateverItsLengthOrBytes) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded zero, which a plain literal would lose. The
    // lengths 127 and 128, and 16383 and 16384, sit on either side of a power of two.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", "", ""},
        {"a\0b"s, "\0"s, ""},
        {std::string(127, 'x'), std::string(128, 'y'), ""},
        {std::string(16383, 'x'), std::string(16384, 'y'), std::string(70000, 'z')},
        {"192.168.1.20", "fe80::1"},
    };
    for (const auto& items : cases) {
        const Texts list(items);
        EXPECT_EQ(list.size(), items.size());
        EXPECT_EQ(list.empty(), items.empty());
        EXPECT_EQ(items_of(list), items);
        Texts grown;
        for (const auto& item : items) grown.push_back(item);
        EXPECT_EQ(grown, list);
        if (!items.empty()) EXPECT_EQ(list.front(), items.front());
    }
    Texts many;
    // Items of no length still count: 65536 empty strings must give that size and as many iterator
    // steps.
    for (int i = 0; i < 65536; ++i) many.push_back("");
    EXPECT_EQ(many.size(), 65536u);
    EXPECT_EQ(std::distance(many.begin(), many.end()), 65536);
}

TEST(Texts, EqualOnlyForTheSameItemsInTheSameOrder) {
    using namespace std::string_literals;
    EXPECT_EQ(Texts{}, Texts(std::vector<std::string>{}));
    Texts emptied{"a"};
    emptied.clear();
    EXPECT_EQ(emptied, Texts{});
    // Joining the items would hide these differences: "ab" equals "a" followed by "b", and a list
    // of one empty string joins to the same text as an empty list. The number of items and their
    // boundaries must therefore take part in the comparison.
    const std::pair<Texts, Texts> different[] = {
        {Texts{}, Texts{""}},
        {Texts{""}, Texts{"", ""}},
        {Texts{"ab"}, Texts{"a", "b"}},
        {Texts{"", "a"}, Texts{"a", ""}},
        {Texts{"a\0b"s}, Texts{"a", "b"}},
        {Texts{"a\0"s}, Texts{"a"}},
    };
    for (const auto& [a, b] : different) {
        EXPECT_NE(a, b) << describe(a) << " " << describe(b);
        EXPECT_FALSE(values_equal(a, b));
    }
    EXPECT_TRUE(values_equal(Texts{"", "x"}, Texts{"", "x"}));
    EXPECT_EQ(describe(Texts{"", "a"}), R"(["", "a"])");
    EXPECT_EQ(describe(Texts{}), "[]");
}

TEST(Texts, AppendAndCopiesStandAlone) {
    Texts a{"1", ""};
    Texts copy = a;
    a.push_back("2");
    EXPECT_EQ(copy, (Texts{"1", ""}));
    Texts joined = copy;
    joined.append(a);
    EXPECT_EQ(joined, (Texts{"1", "", "1", "", "2"}));
    // Appending x to an empty list and nothing to a list of x must both leave one item.
    for (auto [left, right] : {std::pair{Texts{}, Texts{"x"}}, std::pair{Texts{"x"}, Texts{}}}) {
        left.append(right);
        EXPECT_EQ(left, Texts{"x"});
    }
    Texts moved = std::move(joined);
    EXPECT_EQ(moved.size(), 5u);
    // Its own items, added to a list whose buffer must grow for them.
    Texts self{std::string(100, 'a')};
    // One item and six copies make seven; appending the list to itself doubles them to the 14
    // expected. Both calls read from the list they are changing.
    for (int i = 0; i < 6; ++i) self.push_back(self.front());
    self.append(self);
    EXPECT_EQ(self, Texts(std::vector<std::string>(14, std::string(100, 'a'))));
}
