// star_data: makes the data folder's star files from the public sources in
// data/stars.
//
// Usage:
//   star_data catalogue BSC5_TEXT OUTPUT   the binary catalogue "stars7.dat"
//   star_data names IAU_CSN_TEXT OUTPUT    the proper names "star_names.txt"
//
// The catalogue goes through the program's own catalogue code: the text
// import of the Bright Star Catalogue, the stars up to magnitude 10, sorted
// by magnitude, saved in the binary format.
//
// The names are the IAU Catalog of Star Names entries designated "HR n", in
// the file's order, written "n,Name" with the ASCII name column, one a line,
// each line (LF included) at most 30 bytes so the names reader takes it
// whole.
//
// Any problem is reported on standard error, exits with 1 and leaves no
// output file behind.

#include "platform/kernel/device_storage.h"
#include "sky/star_catalog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kMagnitudeLimit = 10.0;
constexpr std::size_t kLongestNamesLine = 30; // line end included
constexpr std::size_t kShortestName = 3;
constexpr int kMostNames = 400;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "star_data: %s\n", message.c_str());
    return 1;
}

// The file as the device sees it: its folder becomes the device root.
std::u16string DevicePathIn(const fs::path& file)
{
    platform::kernel::set_device_root(fs::absolute(file).parent_path());
    return u"\\" + platform::kernel::utf16_from_utf8(file.filename().string());
}

int MakeCatalogue(const fs::path& input, const fs::path& output)
{
    CStarCatalog catalog;
    if (!catalog.LoadText(DevicePathIn(input).c_str()))
        return Fail("cannot read " + input.string());
    int read = catalog.GetFullTable()->GetCount();
    if (read == 0)
        return Fail(input.string() + ": no stars");
    catalog.FilterByMagnitude(kMagnitudeLimit);
    std::unique_ptr<CStarTable> sorted = catalog.SortByMagnitude();
    if (!CStarCatalog::SaveBinary(DevicePathIn(output).c_str(), sorted.get()))
        return Fail("cannot write " + output.string());
    std::printf("star_data: %d stars read, %d written to %s\n", read, sorted->GetCount(), output.string().c_str());
    return 0;
}

std::string Trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

int MakeNames(const fs::path& input, const fs::path& output)
{
    std::ifstream in(input, std::ios::binary);
    if (!in)
        return Fail("cannot read " + input.string());
    // The columns come from the header line that names them.
    std::size_t diacritics_column = std::string::npos;
    std::size_t designation_column = std::string::npos;
    std::ostringstream names;
    int count = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = input.string() + ":" + std::to_string(number) + ": ";
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line[0] == '#' || line[0] == '$') {
            if (line.rfind("#Name/ASCII", 0) == 0) {
                diacritics_column = line.find("Name/Diacritics");
                designation_column = line.find("Designation");
            }
            continue;
        }
        if (diacritics_column == std::string::npos || designation_column == std::string::npos)
            return Fail(where + "a name before the header line \"#Name/ASCII ... Designation\"");
        if (line.size() <= designation_column)
            return Fail(where + "no designation column");
        std::string_view designation = std::string_view(line).substr(designation_column);
        if (designation.rfind("HR ", 0) != 0)
            continue;
        int hr = 0;
        std::size_t digits = 3;
        for (; digits < designation.size() && designation[digits] >= '0' && designation[digits] <= '9'; ++digits)
            hr = hr * 10 + (designation[digits] - '0');
        if (digits == 3 || digits > 3 + 4)
            return Fail(where + "bad HR number");
        std::string name = Trimmed(std::string_view(line).substr(0, diacritics_column));
        for (unsigned char c : name)
            if (c < 0x20 || c >= 0x80 || c == ',')
                return Fail(where + "the ASCII name holds a character the names file cannot take");
        std::string entry = std::to_string(hr) + "," + name + "\n";
        if (name.size() < kShortestName || entry.size() > kLongestNamesLine)
            return Fail(where + "the name \"" + name + "\" does not fit the names file");
        if (++count > kMostNames)
            return Fail(where + "more names than the names file holds");
        names << entry;
    }
    if (count == 0)
        return Fail(input.string() + ": no HR-designated names");
    fs::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << names.str();
        if (!out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Fail("cannot write " + output.string());
        }
    }
    std::error_code error;
    fs::rename(temporary, output, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Fail("cannot write " + output.string() + ": " + error.message());
    }
    std::printf("star_data: %d names written to %s\n", count, output.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 3 || (args[0] != "catalogue" && args[0] != "names"))
        return Fail("usage: star_data catalogue BSC5_TEXT OUTPUT | star_data names IAU_CSN_TEXT OUTPUT");
    int status = args[0] == "catalogue" ? MakeCatalogue(args[1], args[2]) : MakeNames(args[1], args[2]);
    if (status != 0) {
        // No file of an earlier run stays behind to pass for this one's.
        std::error_code ignored;
        fs::remove(args[2], ignored);
    }
    return status;
}
