// The sample of real EDIDs in tests/fixtures/edid/linuxhw-sample.txt, read for the tests of
// both platforms' readers.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace edidtest {

struct RealEdid {
    std::string screen_size;  // what the view shows: "15.5 inch", "N/A"
    std::string by_cm;        // what the whole centimetres alone gave
    std::string sizes;        // "34x19 cm, 344x193 mm"
    std::string kind;         // what it shows
    std::string source;       // its path in the collection
    std::string bytes;
};

inline std::vector<RealEdid> real_edids() {
    std::ifstream in(std::string(TOVARO_FIXTURES) + "/edid/linuxhw-sample.txt");
    std::vector<RealEdid> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        if (fields.size() != 6) continue;
        RealEdid e{fields[0], fields[1], fields[2], fields[3], fields[4], {}};
        for (std::size_t i = 0; i + 1 < fields[5].size(); i += 2)
            e.bytes.push_back(static_cast<char>(std::stoi(fields[5].substr(i, 2), nullptr, 16)));
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace edidtest
