// The build-time tool that makes "const1.txt": sources it cannot turn into
// a figure file give a clear error and leave no file behind.

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(PELMORA_SOURCE_DIR) / "data";

// Binary mode keeps the bytes unchanged, so Replaced can match exact text, UTF-8 included. A file
// that cannot be opened gives an empty string.
std::string ReadSource(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConstellationDataTool : public ::testing::Test {
protected:
    // Runs the tool on these figures and names; its exit status, with its
    // error output in `errors`.
    int Run(const std::string& figures, const std::string& names, std::string& errors)
    {
        const fs::path tool = fs::path(PELMORA_BINARY_DIR) / "tools" / "constellation_data" / "constellation_data";
        const fs::path figuresFile = folder_.write_file("figures.txt", figures);
        const fs::path namesFile = folder_.write_file("names.csv", names);
        // With an output file already in place, a failed run has to remove it; merely writing
        // nothing would not pass.
        folder_.write_file("out/const1.txt", "an old file");
        // The single quotes keep paths with spaces whole in the shell. The star catalogue is the
        // project's own in every run.
        const std::string line = "'" + tool.string() + "' '" + figuresFile.string() + "' '" + namesFile.string() +
                                 "' '" + (kSources / "stars" / "bsc5.dat").string() + "' '" + output().string() +
                                 "' >/dev/null 2>'" + (folder_.path() / "errors.txt").string() + "'";
        const int status = std::system(line.c_str());
        errors = folder_.read_file("errors.txt");
        // A shell that cannot find the tool exits with 127, which matches neither the 0 nor the 1
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path output() const { return folder_.path() / "out" / "const1.txt"; }

    platform::testing::TempDeviceRoot folder_;
    const std::string figures_ = ReadSource(kSources / "constellations" / "figures-hr.txt");
    const std::string names_ = ReadSource(kSources / "constellations" / "iau-constellations.csv");
};

// Replaces the first occurrence only; without a match the text comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(ConstellationDataTool, TheProjectsSourcesMakeTheFile)
{
    std::string errors;
    ASSERT_EQ(Run(figures_, names_, errors), 0) << errors;
    const std::string made = folder_.read_file("out/const1.txt");
    // rfind limited to position 0 can match only at the very start, so this tests how the first
    // line begins.
    EXPECT_EQ(made.rfind("And,Andromeda,0,", 0), 0u);
    EXPECT_NE(made.find("\nBoo,Bootes,"), std::string::npos);
}

TEST_F(ConstellationDataTool, BadSourcesAreReportedAndWriteNothing)
{
    // Each case spoils one source and leaves the other intact: in order, an unknown star number,
    // an empty number field, a missing name, a missing figure (87 of 88 remain) and a non-ASCII
    // letter in the name's third column.
    const struct {
        std::string figures;
        std::string names;
        const char* message;
    } cases[] = {
        {Replaced(figures_, "\t4104,3765,", "\t9999,3765,"), names_, "HR 9999 is not in the catalogue"},
        {Replaced(figures_, "\t4104,3765,", "\t4104,,"), names_, "bad HR number"},
        {figures_, Replaced(names_, "Ant,Antlia,Antlia\n", ""), "Ant has no name"},
        {Replaced(figures_, "Ant\tAntlia\tJL\t4104,3765,3871,4104,4273\n", ""), names_, "87 figures"},
        {figures_, Replaced(names_, "Boo,Bo\xc3\xb6tes,Bootes", "Boo,Bootes,Bo\xc3\xb6tes"), "not plain ASCII"},
    };
    for (const auto& c : cases) {
        // Fails if Replaced found nothing to change, since the case would then run on the good
        // sources.
        ASSERT_NE(c.figures + c.names, figures_ + names_) << c.message;
        std::string errors;
        // Exactly 1, so that a crash or a tool that did not start cannot pass for a reported
        // error.
        EXPECT_EQ(Run(c.figures, c.names, errors), 1) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(output())) << c.message;
    }
}

} // namespace
