// series_tables: turns coefficient tables kept as CSV files into constant C++
// arrays, so the sky model's series are compiled in from the data they were
// published as.
//
// Usage:
//   series_tables --output FILE (--table NAME TYPE COLUMNS CSV)...
//
// Each --table emits `constexpr TYPE kName[] = { {..}, .. };` with one
// braced row per CSV data row, holding the named COLUMNS (comma-separated
// header names) in the order given. NAME is snake_case and becomes kCamelCase
// (vsop87d_earth_L0 -> kVsop87dEarthL0). Numbers are copied as written, so the
// compiler reads exactly the decimal the table holds; integers get ".0" so
// that every literal is a double.
//
// Any malformed input (missing column, short row, text that is not a number)
// is reported as "file:line: reason" and leaves no output file behind.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TableRequest {
    std::string name;
    std::string type;
    std::vector<std::string> columns;
    std::string path;
};

std::vector<std::string> SplitFields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
}

bool IsIdentifierPart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifier(const std::string& text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (char c : text) {
        if (!IsIdentifierPart(c))
            return false;
    }
    return true;
}

// vsop87d_earth_L0 -> kVsop87dEarthL0
std::string ConstantName(const std::string& snakeName)
{
    std::string result = "k";
    bool upperNext = true;
    for (char c : snakeName) {
        if (c == '_') {
            upperNext = true;
            continue;
        }
        result += (upperNext && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        upperNext = false;
    }
    return result;
}

// A decimal number as a C++ double literal, or an empty string when the field
// is not a finite decimal number. Only digits, one sign, a point and an
// exponent get through, so nothing but a number reaches the generated source.
std::string DoubleLiteral(const std::string& field)
{
    if (field.empty())
        return {};
    for (char c : field) {
        bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!allowed)
            return {};
    }
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(field.c_str(), &end);
    if (end != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(value))
        return {};
    bool hasPointOrExponent = field.find_first_of(".eE") != std::string::npos;
    return hasPointOrExponent ? field : field + ".0";
}

void ReportError(const std::string& where, const std::string& reason)
{
    std::fprintf(stderr, "series_tables: %s: %s\n", where.c_str(), reason.c_str());
}

// Appends the array of one table to `out`; false (after reporting) on bad input.
bool EmitTable(const TableRequest& table, std::string& out)
{
    std::ifstream in(table.path, std::ios::binary);
    if (!in) {
        ReportError(table.path, "cannot open");
        return false;
    }
    std::string line;
    if (!std::getline(in, line)) {
        ReportError(table.path + ":1", "no header line");
        return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> header = SplitFields(line, ',');
    std::vector<size_t> picked;
    for (const std::string& column : table.columns) {
        size_t index = 0;
        while (index < header.size() && header[index] != column)
            ++index;
        if (index == header.size()) {
            ReportError(table.path + ":1", "no column \"" + column + "\"");
            return false;
        }
        picked.push_back(index);
    }

    std::string stem = table.path.substr(table.path.find_last_of('/') + 1);
    std::string rows;
    int rowCount = 0;
    for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string where = table.path + ":" + std::to_string(lineNumber);
        if (line.empty()) {
            ReportError(where, "empty line");
            return false;
        }
        std::vector<std::string> fields = SplitFields(line, ',');
        if (fields.size() != header.size()) {
            ReportError(where, "expected " + std::to_string(header.size()) + " fields, found " +
                                   std::to_string(fields.size()));
            return false;
        }
        rows += "    {";
        for (size_t i = 0; i < picked.size(); ++i) {
            std::string literal = DoubleLiteral(fields[picked[i]]);
            if (literal.empty()) {
                ReportError(where,
                            "column \"" + table.columns[i] + "\" is not a number: \"" + fields[picked[i]] + "\"");
                return false;
            }
            rows += (i == 0 ? "" : ", ") + literal;
        }
        rows += "},\n";
        ++rowCount;
    }
    if (rowCount == 0) {
        ReportError(table.path, "no data rows");
        return false;
    }
    out += "// " + stem + ", " + std::to_string(rowCount) + " rows\n";
    out += "constexpr " + table.type + " " + ConstantName(table.name) + "[] = {\n" + rows + "};\n\n";
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            ReportError(temporary, "cannot create");
            return false;
        }
        file << text;
        file.flush();
        if (!file) {
            ReportError(temporary, "cannot write");
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ReportError(path, "cannot replace");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: series_tables --output FILE (--table NAME TYPE COLUMNS CSV)...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outputPath;
    std::vector<TableRequest> tables;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--output" && i + 1 < argc) {
            outputPath = argv[++i];
        } else if (argument == "--table" && i + 4 < argc) {
            TableRequest table{argv[i + 1], argv[i + 2], SplitFields(argv[i + 3], ','), argv[i + 4]};
            i += 4;
            if (!IsIdentifier(table.name) || !IsIdentifier(table.type)) {
                ReportError(table.path, "name and type must be C++ identifiers");
                return 2;
            }
            tables.push_back(std::move(table));
        } else {
            return Usage();
        }
    }
    if (outputPath.empty() || tables.empty())
        return Usage();

    std::string out = "// Generated by tools/series_tables from the CSV tables named below.\n"
                      "// Do not edit: change the tables and rebuild.\n\n";
    for (const TableRequest& table : tables) {
        if (!EmitTable(table, out))
            return 1;
    }
    return WriteFileAtomically(outputPath, out) ? 0 : 1;
}
