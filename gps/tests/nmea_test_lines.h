// Sentence lines for the record tests: literals widened, and the lines of
// the recordings in tests/data.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nmea_test {

// ASCII text as the receiver's UTF-16 line.
inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The sentence lines of a recording, without line ends and comment lines.
inline std::vector<std::u16string> ReadRecording(const std::string& name)
{
    const std::string path = std::string(PELMORA_SOURCE_DIR) + "/gps/tests/data/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<std::u16string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '$')
            lines.push_back(Wide(line));
    }
    return lines;
}

inline const std::vector<std::string>& RecordingNames()
{
    static const std::vector<std::string> names = {"blumax-gps009.log", "bu353s4.log", "garmin15x.log",
                                                   "garmin-10x.log", "neo-m8n.log"};
    return names;
}

} // namespace nmea_test
