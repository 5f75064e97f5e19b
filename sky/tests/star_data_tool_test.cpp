// The build-time tool that makes the data folder's star files: good sources
// give the files, bad ones a clear error and no file.

#include "sky/star_catalog.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::testing::TempDeviceRoot;

const std::string kHeader = "# \"IAU Catalog of Star Names (IAU-CSN)\"\n"
                            "$ https://www.iau.org/public/themes/naming_stars/.\n"
                            "#Name/ASCII       Name/Diacritics   Designation  ID\n";

// Fixed columns at 0, 18 and 36. A name of 17 letters is the longest that leaves a blank before
// the next column.
std::string NameLine(const std::string& ascii, const std::string& designation)
{
    std::string line(60, ' ');
    line.replace(0, ascii.size(), ascii);
    line.replace(18, ascii.size(), ascii);
    line.replace(36, designation.size(), designation);
    return line + "\n";
}

class StarDataTool : public ::testing::Test {
protected:
    // Runs the tool; its exit status, with its error output in `errors`.
    int Run(const std::string& command, const std::string& input_text, std::string& errors)
    {
        fs::path tool = fs::path(PELMORA_BINARY_DIR) / "tools" / "star_data" / "star_data";
        fs::path input = folder_.write_file("input.txt", input_text);
        // The paths are quoted for the shell. Standard error goes to a file that each run
        // overwrites, so `errors` holds the messages of the latest run.
        std::string line = "'" + tool.string() + "' " + command + " '" + input.string() + "' '" + output().string() +
                           "' >/dev/null 2>'" + (folder_.path() / "errors.txt").string() + "'";
        int status = std::system(line.c_str());
        errors = folder_.read_file("errors.txt");
        // std::system returns a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path output() const { return folder_.path() / "out" / "result"; }
    void SetUp() override { folder_.make_folder("out"); }

    TempDeviceRoot folder_;
};

TEST_F(StarDataTool, NamesAreTheHrDesignatedAsciiNames)
{
    // "HD 168746" also starts with H, so a match on the first letter would not be enough. Kept
    // names stay in source order, each as number, comma, name.
    std::string text = kHeader + NameLine("Acamar", "HR 897") + NameLine("Absolutno", "XO-5") + "# a comment\n\n" +
                       NameLine("Alula Australis", "HR 4375") + NameLine("Alasia", "HD 168746");
    std::string errors;
    ASSERT_EQ(Run("names", text, errors), 0) << errors;
    EXPECT_EQ(folder_.read_file("out/result"), "897,Acamar\n4375,Alula Australis\n");
}

TEST_F(StarDataTool, NamesThatDoNotFitAreReportedAndWriteNothing)
{
    std::string many = kHeader;
    for (int i = 1; i <= 401; ++i)
        many += NameLine("Name" + std::to_string(i), "HR " + std::to_string(i));
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {NameLine("Acamar", "HR 897"), "input.txt:1: a name before the header line"},
        {kHeader + NameLine("Ab", "HR 1"), "input.txt:4: the name \"Ab\" does not fit"},
        {kHeader + NameLine("Abcdefghijklmnopq", "HR 9110") + NameLine("Abcdefghijklmnopq", "HR 91100"),
         "input.txt:5: bad HR number"},
        {kHeader + NameLine("Caf\xC3\xA9", "HR 5"), "input.txt:4: the ASCII name holds"},
        {kHeader + NameLine("Alpha,Beta", "HR 5"), "input.txt:4: the ASCII name holds"},
        {kHeader, "no HR-designated names"},
        {many, "input.txt:404: more names than the names file holds"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(Run("names", c.text, errors), 1) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // All cases share one output path, so a file left behind by any of them fails the checks
        // that follow.
        EXPECT_FALSE(fs::exists(output())) << c.message;
    }
}

TEST_F(StarDataTool, TheCatalogueGoesThroughTheCatalogueCode)
{
    std::string line(114, ' ');
    // Each argument must fill its field exactly, as in " 6.70", because the replaced widths are
    // fixed and another length would shift the columns after it.
    auto star = [&](const char* hr, const char* ra, const char* dec, const char* v) {
        std::string text = line;
        text.replace(0, 4, hr);
        text.replace(75, 8, ra);
        text.replace(83, 7, dec);
        text.replace(102, 5, v);
        return text + "\n";
    };
    // The faintest star is just past the limit of 10, and the brightest stands second, so both the
    // filter and the sort have work to do.
    std::string text = star("   1", "000500.0", "+450000", " 6.70") + star("2491", "064508.9", "-164258", "-1.46") +
                       star("   3", "000500.0", "+450000", "10.50");
    std::string errors;
    ASSERT_EQ(Run("catalogue", text, errors), 0) << errors;

    CStarCatalog catalog; // the test's device root holds the output
    ASSERT_EQ(catalog.LoadBinary(u"\\out\\result"), 1);
    CStarTable& stars = *catalog.GetFullTable();
    ASSERT_EQ(stars.GetCount(), 2); // V <= 10, brightest first
    // The cursor is at the first record straight after loading, so no Rewind is needed.
    EXPECT_EQ(std::u16string(stars.GetHr()), u"2491");

    EXPECT_EQ(Run("catalogue", "", errors), 1);
    EXPECT_NE(errors.find("no stars"), std::string::npos) << errors;
    // The good run above left a file at this same path, so a failed run must also remove an
    // earlier result.
    EXPECT_FALSE(fs::exists(output()));
}

} // namespace
