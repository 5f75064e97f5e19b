// constellation_data: makes the data folder's constellation figures
// "const1.txt" from the public sources in data/constellations.
//
// Usage:
//   constellation_data FIGURES NAMES BSC5_TEXT OUTPUT
//
// FIGURES is figures-hr.txt (abbreviation, name, source tag and polylines
// of HR numbers, tab-separated; polylines joined by ';', their stars by ','),
// NAMES is iau-constellations.csv, whose ASCII column gives each figure's
// name ("Bootes" stays 8-bit clean). Each figure becomes one line
//   Abb,Name,label RA h,min,label Dec deg,min,hr,hr,-1,hr,...
// with -1 lifting the pen between polylines. The label point is the mean
// direction of the figure's distinct stars, their J2000 positions from the
// catalogue; the minutes carry the sign of the declination.
//
// The output is read back through the program's own figure reader and must
// give every figure with every star found. Any problem is reported on
// standard error, exits with 1 and leaves no output file behind.

#include "platform/kernel/device_storage.h"
#include "sky/constellations.h"
#include "sky/star_catalog.h"
#include "sky/star_hr_index.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr int kFigureCount = 88;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "constellation_data: %s\n", message.c_str());
    return 1;
}

// The file as the device sees it: its folder becomes the device root.
std::u16string DevicePathIn(const fs::path& file)
{
    platform::kernel::set_device_root(fs::absolute(file).parent_path());
    return u"\\" + platform::kernel::utf16_from_utf8(file.filename().string());
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

std::string WithoutCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The lines of a source file less its empty and '#' comment lines.
bool ReadDataLines(const fs::path& path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in)
        return error = "cannot read " + path.string(), false;
    std::string line;
    while (std::getline(in, line)) {
        line = WithoutCr(line);
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return true;
}

// Abbreviation to ASCII name.
bool ReadNames(const fs::path& path, std::map<std::string, std::string>& names, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadDataLines(path, lines, error))
        return false;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, ',');
        if (fields.size() != 3 || fields[0].size() != 3 || fields[2].empty())
            return error = path.string() + ": bad line \"" + line + "\"", false;
        for (unsigned char c : fields[2])
            if (c >= 0x80 || c == ',')
                return error = path.string() + ": name not plain ASCII \"" + fields[2] + "\"", false;
        names[fields[0]] = fields[2];
    }
    return true;
}

struct Figure {
    std::string abbreviation;
    std::vector<std::vector<int>> polylines;
};

bool ReadFigures(const fs::path& path, std::vector<Figure>& figures, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadDataLines(path, lines, error))
        return false;
    for (const std::string& line : lines) {
        const std::vector<std::string> columns = Split(line, '\t');
        if (columns.size() != 4)
            return error = path.string() + ": bad line \"" + line + "\"", false;
        Figure figure{columns[0], {}};
        for (const std::string& polyline : Split(columns[3], ';')) {
            std::vector<int> stars;
            for (const std::string& number : Split(polyline, ',')) {
                char* end = nullptr;
                const long hr = std::strtol(number.c_str(), &end, 10);
                if (number.empty() || *end != 0 || hr < 1 || hr >= CStarHrIndex::kHrLimit)
                    return error = path.string() + ": bad HR number \"" + number + "\" in " + figure.abbreviation,
                           false;
                stars.push_back(static_cast<int>(hr));
            }
            figure.polylines.push_back(stars);
        }
        figures.push_back(figure);
    }
    return true;
}

struct LabelPoint {
    double raHours;
    double decDegrees;
};

// The mean direction of the distinct stars (J2000, plain trigonometry).
bool MeanDirection(const Figure& figure, const CStarHrIndex& stars, LabelPoint& label, std::string& error)
{
    std::set<int> distinct;
    for (const std::vector<int>& polyline : figure.polylines)
        distinct.insert(polyline.begin(), polyline.end());
    double x = 0.0, y = 0.0, z = 0.0;
    for (int hr : distinct) {
        double ra = 0.0, dec = 0.0;
        if (!stars.FindStar(hr, &ra, &dec))
            return error = figure.abbreviation + ": HR " + std::to_string(hr) + " is not in the catalogue", false;
        x += std::cos(dec) * std::cos(ra);
        y += std::cos(dec) * std::sin(ra);
        z += std::sin(dec);
    }
    const double length = std::sqrt(x * x + y * y + z * z);
    if (distinct.empty() || length == 0.0)
        return error = figure.abbreviation + ": no mean direction", false;
    double ra = std::atan2(y, x);
    if (ra < 0.0)
        ra += 2.0 * kPi;
    label.raHours = ra * 12.0 / kPi;
    label.decDegrees = std::asin(z / length) * 180.0 / kPi;
    return true;
}

// Whole units and signed minutes, the minutes with the sign of the value.
std::string UnitsAndMinutes(double value)
{
    const double whole = std::trunc(value);
    char text[64];
    std::snprintf(text, sizeof text, "%d,%.3f", static_cast<int>(whole), (value - whole) * 60.0);
    return text;
}

std::string FigureLine(const Figure& figure, const std::string& name, const LabelPoint& label)
{
    std::string line = figure.abbreviation + "," + name + "," + UnitsAndMinutes(label.raHours) + "," +
                       UnitsAndMinutes(label.decDegrees);
    for (std::size_t p = 0; p < figure.polylines.size(); ++p) {
        if (p > 0)
            line += ",-1";
        for (int hr : figure.polylines[p])
            line += "," + std::to_string(hr);
    }
    return line + "\n";
}

// Reads the written file back as the program does.
bool CheckOutput(const fs::path& output, const CStarHrIndex& stars, std::size_t figures, std::string& error)
{
    CSkyProjection projection;
    CConstellations constellations;
    constellations.Init(&stars, &projection, nullptr, nullptr);
    constellations.Load(DevicePathIn(output).c_str());
    if (static_cast<std::size_t>(constellations.GetCount()) != figures)
        return error = "read back " + std::to_string(constellations.GetCount()) + " of " + std::to_string(figures) +
                       " figures",
               false;
    for (int i = 0; i < constellations.GetCount(); ++i) {
        const CConstellationFigure& figure = constellations.GetFigure(i);
        for (int e = 0; e < figure.GetEntryCount(); ++e)
            if (figure.GetHr(e) > 0 && figure.IsPenUp(e))
                return error = "read back HR " + std::to_string(figure.GetHr(e)) + " without its star", false;
    }
    return true;
}

int MakeFigures(const fs::path& figuresPath, const fs::path& namesPath, const fs::path& cataloguePath,
                const fs::path& output)
{
    std::string error;
    std::map<std::string, std::string> names;
    std::vector<Figure> figures;
    if (!ReadNames(namesPath, names, error) || !ReadFigures(figuresPath, figures, error))
        return Fail(error);
    if (figures.size() != kFigureCount)
        return Fail(figuresPath.string() + ": " + std::to_string(figures.size()) + " figures, not 88");

    CStarCatalog catalogue;
    if (!catalogue.LoadText(DevicePathIn(cataloguePath).c_str()) || catalogue.GetFullTable()->GetCount() == 0)
        return Fail("cannot read " + cataloguePath.string());
    const CStarHrIndex stars(catalogue.GetFullTable());

    std::string text;
    for (const Figure& figure : figures) {
        const auto name = names.find(figure.abbreviation);
        if (name == names.end())
            return Fail(figure.abbreviation + " has no name in " + namesPath.string());
        LabelPoint label{};
        if (!MeanDirection(figure, stars, label, error))
            return Fail(error);
        const std::string line = FigureLine(figure, name->second, label);
        if (Split(line, ',').size() > static_cast<std::size_t>(CConstellations::kMaxFields))
            return Fail(figure.abbreviation + ": more fields than the reader takes");
        text += line;
    }

    {
        std::ofstream out(output, std::ios::binary);
        if (!(out << text) || !out.flush())
            return Fail("cannot write " + output.string());
    }
    if (!CheckOutput(output, stars, figures.size(), error)) {
        fs::remove(output);
        return Fail(output.string() + ": " + error);
    }
    std::printf("constellation_data: %zu figures written to %s\n", figures.size(), output.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Fail("usage: constellation_data FIGURES NAMES BSC5_TEXT OUTPUT");
    const fs::path output = argv[4];
    const int result = MakeFigures(argv[1], argv[2], argv[3], output);
    if (result != 0) {
        std::error_code ignored;
        fs::remove(output, ignored);
    }
    return result;
}
