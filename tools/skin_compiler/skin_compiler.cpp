// The skin compiler: a skin's text description (README.md) to the binary
// skin file.
//
//   skin_compiler <description.txt> <output.skin>
//
// The file written is checked as the library's loader checks it; on any
// error the output is removed and the exit code is 1, so a build that runs
// the compiler stops at a bad description.
#include "tools/skin_compiler/skin_description_parser.h"
#include "tools/skin_compiler/skin_writer.h"

#include "skin/skin_file_check.h"
#include "skin/skin_header.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

std::string narrow(const String& text)
{
    std::string out;
    for (const char16_t unit : text)
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

int fail(const char* output, const std::string& message)
{
    std::cerr << message << "\n";
    std::remove(output);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: skin_compiler <description.txt> <output.skin>\n";
        return 2;
    }
    const char* input = argv[1];
    const char* output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in)
        return fail(output, std::string(input) + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto parsed = parse_skin_description(text);
    if (const auto* error = std::get_if<SkinDescriptionError>(&parsed))
        return fail(output, std::string(input) + ":" + std::to_string(error->line) + ": " + error->message);
    auto written = write_skin_file(std::get<SkinDescription>(parsed));
    if (const auto* error = std::get_if<std::string>(&written))
        return fail(output, std::string(input) + ": " + *error);

    const auto& bytes = std::get<std::vector<std::uint8_t>>(written);
    const int size = static_cast<int>(bytes.size());
    if (!is_valid_skin_header(bytes.data(), size))
        return fail(output, std::string(input) + ": the compiler wrote a bad header");
    if (const String fault = find_skin_file_fault(bytes.data(), size); !fault.empty())
        return fail(output, std::string(input) + ": the compiler wrote a damaged skin: " + narrow(fault));

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return fail(output, std::string(output) + ": cannot be written");
    return 0;
}
