// The loader against thousands of mutated recordings, deterministically (a fixed seed): each
// is either refused with a RecordingError or replayed through the four views and recorded
// again, and nothing else may happen: no other exception, no crash (the sanitizer build runs
// this too).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "facts_json.h"
#include "sysinfo/recorded/recording_file.h"
#include "views_text.h"

namespace {

namespace rec = sysinfo::recorded;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What a window or the report does with a file: load it, show every view, record it again.
// True when it was a recording.
bool exercise(const std::string& bytes) {
    std::shared_ptr<const rec::Recording> recording;
    try {
        recording = std::make_shared<const rec::Recording>(rec::parse_recording(bytes));
    } catch (const rec::RecordingError&) {
        return false;
    }
    std::unique_ptr<sysinfo::OsFacts> os;
    try {
        os = rec::replay_os_facts(recording);
    } catch (const std::exception&) {
    }
    const auto opened = sysinfo::open_guarded(
        [&] { return sysinfo::open_connections(rec::replay_connect(recording)); });
    const views::MachineAccess sources{opened.connections.w.get(), opened.connections.w_root.get(),
                                       opened.connections.w_storage.get(), os.get()};
    std::vector<const views::ViewEntry*> all;
    for (const auto& view : views::VIEW_TABLE) all.push_back(&view);
    const std::string text = report::views_text(all, sources);
    EXPECT_FALSE(text.empty());
    rec::Recording again = rec::take_recording(rec::replay_connect(recording), os.get());
    again.taken = recording->taken;
    const std::string json = report::report_text(again);
    // What was written is a recording again.
    EXPECT_NO_THROW(rec::parse_recording(json));
    return true;
}

// A random JSON value of any kind, small.
nlohmann::json any_value(std::mt19937& random) {
    switch (random() % 9) {
        case 0:
            return nullptr;
        case 1:
            return random() % 2 == 0;
        case 2:
            return -static_cast<std::int64_t>(random());
        case 3:
            return std::numeric_limits<std::uint64_t>::max() - random() % 3;
        case 4:
            return 0.5;
        case 5:
            return "\xE2\x80\xA2 text\n\x1b[2J";
        case 6:
            return nlohmann::json::array({"a", 1});
        case 7:
            return nlohmann::json::object({{"absent", true}});
        default:
            return nlohmann::json::object({{"value", "x"}, {"error", 1}});
    }
}

// Replaces one node of the tree, picked at random, with a value of another kind, or removes it.
void mutate_tree(nlohmann::json& node, std::mt19937& random, int depth = 0) {
    if ((node.is_object() || node.is_array()) && !node.empty() && random() % 5 != 0) {
        auto it = node.begin();
        std::advance(it, random() % node.size());
        if (random() % 6 == 0) {
            node.erase(it);
            return;
        }
        mutate_tree(*it, random, depth + 1);
        return;
    }
    // Often a value of the same kind, so the file stays a recording and the views meet it.
    if (random() % 2 == 0 && node.is_string())
        node = std::string(random() % 3, '\xff') + "Camera xHCI Ethernet 802.3";
    else if (random() % 2 == 0 && node.is_number())
        node = random() % 5;
    else
        node = any_value(random);
}

std::string mutate_bytes(std::string bytes, std::mt19937& random) {
    static const std::vector<std::string> tokens = {
        "{", "}", "[", "]", ",", ":", "\"", "null", "-1", "1e999", "\"\\u0000\"", "\\", "\xff"};
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 5) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes.erase(at, 1 + random() % 16);
                break;
            case 2:
                bytes.insert(at, tokens[random() % tokens.size()]);
                break;
            case 3:
                bytes.resize(at);
                break;
            default:
                bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 64));
        }
    }
    return bytes;
}

TEST(RecordingFuzz, MutatedRecordingsAreRefusedOrReplayedNeverAnythingElse) {
    const std::string dir = std::string(TOVARO_FIXTURES) + "/recordings/";
    const std::vector<std::string> seeds = {read_file(dir + "windows-laptop.json"),
                                            read_file(dir + "linux-laptop.json")};
    for (const auto& seed : seeds) {
        ASSERT_FALSE(seed.empty());
        ASSERT_TRUE(exercise(seed));
    }
    std::mt19937 random(20261218);
    int replayed = 0, refused = 0;
    constexpr int ROUNDS = 2500;
    for (int round = 0; round < ROUNDS; ++round) {
        const std::string& seed = seeds[round % seeds.size()];
        std::string input;
        if (round % 2 == 0) {
            input = mutate_bytes(seed, random);
        } else {
            nlohmann::json tree = nlohmann::json::parse(seed);
            for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) mutate_tree(tree, random);
            input = tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        try {
            (exercise(input) ? replayed : refused)++;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    }
    // Both paths were walked often: the mutations neither all break the file nor leave it whole.
    EXPECT_GT(replayed, ROUNDS / 20);
    EXPECT_GT(refused, ROUNDS / 20);
    std::printf("%d mutated recordings: %d replayed, %d refused\n", ROUNDS, replayed, refused);
}

}  // namespace
