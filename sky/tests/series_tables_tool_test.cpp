// The build-time generator of the coefficient tables: good tables become
// arrays of double literals, bad ones a clear error and no output file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so that comparisons see the exact bytes. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Gives each test its own temporary folder for the input table, the tool's output and its error
// text. The tool runs as a separate process, so its exit status and these files are what the tests
// can observe.
class SeriesTablesTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/series_tables_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Replaces a file of the same name, which AFailedRunKeepsThePreviousOutput relies on. The
    // temporary stream closes at the end of its statement, so the text is on disk before the tool
    // starts.
    fs::path Write(const std::string& name, const std::string& text)
    {
        fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the tool on one table; returns its exit status, with its error
    // output in `errors`.
    int Run(const fs::path& csv, const std::string& columns, std::string& errors)
    {
        fs::path tool = fs::path(PELMORA_BINARY_DIR) / "tools" / "series_tables" / "series_tables";
        fs::path errorFile = folder_ / "errors.txt";
        // The paths are quoted for the shell, while columns goes in bare and must stay one word,
        // such as A,B,C. Standard error goes to errors.txt, which each run overwrites.
        std::string command = "'" + tool.string() + "' --output '" + output().string() +
                              "' --table earth_L0 SeriesTerm " + columns + " '" + csv.string() + "' 2>'" +
                              errorFile.string() + "'";
        int status = std::system(command.c_str());
        errors = ReadFile(errorFile);
        // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only
        // after a normal exit; -1 matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path output() const { return folder_ / "tables.inc"; }

    fs::path folder_;
};

TEST_F(SeriesTablesTool, WritesTheChosenColumnsAsDoubleLiterals)
{
    // The fourth column is not asked for and must not appear in the output. Whole numbers gain a
    // decimal point, 175347046 becoming 175347046.0, and the table name earth_L0 becomes kEarthL0.
    fs::path csv =
        Write("earth_L0.csv", "A,B,C,A_vsop87\n175347046,0,0,175347045.673\n3341656,4.6692568,6283.07585,1\n");
    std::string errors;
    ASSERT_EQ(Run(csv, "A,B,C", errors), 0) << errors;
    std::string text = ReadFile(output());
    EXPECT_NE(text.find("constexpr SeriesTerm kEarthL0[] = {\n"
                        "    {175347046.0, 0.0, 0.0},\n"
                        "    {3341656.0, 4.6692568, 6283.07585},\n"
                        "};"),
              std::string::npos)
        << text;
}

TEST_F(SeriesTablesTool, BadTablesAreReportedWithTheirLineAndWriteNothing)
{
    struct Case {
        const char* csv;
        const char* columns;
        const char* message;
    };
    const Case cases[] = {
        {"A,B,C\n1,2,3\n4,x,6\n", "A,B,C", "earth_L0.csv:3: column \"B\" is not a number: \"x\""},
        {"A,B,C\n1,2\n", "A,B,C", "earth_L0.csv:2: expected 3 fields, found 2"},
        {"A,B\n1,2\n", "A,B,C", "earth_L0.csv:1: no column \"C\""},
        {"A,B,C\n", "A,B,C", "earth_L0.csv: no data rows"},
        {"A,B,C\n1,2,3);system(0\n", "A,B,C", "earth_L0.csv:2: column \"C\" is not a number"},
        {"A,B,C\n1,2,1e999\n", "A,B,C", "earth_L0.csv:2: column \"C\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        fs::path csv = Write("earth_L0.csv", c.csv);
        std::string errors;
        EXPECT_EQ(Run(csv, c.columns, errors), 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // The cases share one folder, so the output stays absent only if none of the runs so far
        // has created it.
        EXPECT_FALSE(fs::exists(output()));
    }
}

TEST_F(SeriesTablesTool, AFailedRunKeepsThePreviousOutput)
{
    fs::path csv = Write("earth_L0.csv", "A,B,C\n1,2,3\n");
    std::string errors;
    ASSERT_EQ(Run(csv, "A,B,C", errors), 0) << errors;
    std::string before = ReadFile(output());

    // Same path, now with a bad field. The output of the good run must survive byte for byte.
    Write("earth_L0.csv", "A,B,C\n1,2,oops\n");
    EXPECT_EQ(Run(csv, "A,B,C", errors), 1);
    EXPECT_EQ(ReadFile(output()), before);
}

} // namespace
