// rescomp: compiles the program's resource scripts and the files they name
// into a C++ include (the scripts' text and the bytes of each file), after
// checking that every script reads, that no id of a kind is defined twice,
// and that every bitmap and icon is a BMP or PNG image. File names in the
// scripts are relative to the resource folder.
//
//   rescomp --folder res --output <build>/generated/res/program_resources.inc res/*.rc
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/resources.h"

namespace {

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool is_image(const std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0)
        return true;
    return bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M';
}

void write_bytes(std::FILE* out, const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s%u,", i % 20 == 0 ? "\n    " : "", bytes[i]);
}

int usage()
{
    std::fputs("usage: rescomp --folder <folder> --output <file.inc> <script>...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> scriptPaths;
    std::string folderPath;
    std::string outputPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            folderPath = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            outputPath = argv[++i];
        else if (argv[i][0] != '-')
            scriptPaths.emplace_back(argv[i]);
        else
            return usage();
    }
    if (folderPath.empty() || outputPath.empty())
        return usage();
    std::sort(scriptPaths.begin(), scriptPaths.end());

    const std::filesystem::path folder(folderPath);
    std::map<std::string, std::vector<std::uint8_t>> files;
    const platform::framework::ResourceFileReader reader =
        [&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        auto bytes = read_file(folder / path);
        if (bytes)
            files[path] = *bytes;
        return bytes;
    };
    platform::framework::ResourceTable table;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> scripts;
    for (const std::string& scriptPath : scriptPaths) {
        const auto script = read_file(scriptPath);
        if (!script) {
            std::fprintf(stderr, "rescomp: cannot read %s\n", scriptPath.c_str());
            return 1;
        }
        platform::framework::ResourceTable one;
        std::string error;
        const std::string text(script->begin(), script->end());
        if (!platform::framework::parse_resource_script(text, reader, one, error) ||
            !platform::framework::merge_resource_tables(table, std::move(one), error)) {
            std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.c_str());
            return 1;
        }
        scripts.emplace_back(std::filesystem::path(scriptPath).filename().string(), *script);
    }
    for (const auto* images : {&table.bitmaps, &table.icons})
        for (const auto& [id, bytes] : *images)
            if (!is_image(bytes)) {
                std::fprintf(stderr, "rescomp: resource %u is neither a BMP nor a PNG image\n", id);
                return 1;
            }

    const std::string temporary = outputPath + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::fputs("// Made by rescomp from the resource scripts in res/: do not edit.\n#include <cstddef>\n"
               "#include <string_view>\n\nnamespace {\n\n",
               out);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::fprintf(out, "const char kScript%zu[] = {", i);
        write_bytes(out, scripts[i].second);
        std::fputs("\n    0};\n", out);
    }
    std::fputs("\nstruct ProgramResourceScript {\n    const char* name;\n    std::string_view text;\n};\n\n"
               "const ProgramResourceScript kProgramResourceScripts[] = {\n",
               out);
    for (std::size_t i = 0; i < scripts.size(); ++i)
        std::fprintf(out, "    {\"%s\", std::string_view(kScript%zu, sizeof kScript%zu - 1)},\n",
                     scripts[i].first.c_str(), i, i);
    if (scripts.empty())
        std::fputs("    {\"\", std::string_view()},\n", out);
    std::fputs("};\n\n", out);
    int index = 0;
    for (const auto& [path, bytes] : files) {
        std::fprintf(out, "const unsigned char kFile%d[] = {", index++);
        write_bytes(out, bytes);
        std::fputs("\n    0};\n", out);
    }
    std::fputs("\nstruct ProgramResourceFile {\n    const char* path;\n    const unsigned char* bytes;\n"
               "    std::size_t size;\n};\n\nconst ProgramResourceFile kProgramResourceFiles[] = {\n",
               out);
    index = 0;
    for (const auto& [path, bytes] : files)
        std::fprintf(out, "    {\"%s\", kFile%d, %zu},\n", path.c_str(), index++, bytes.size());
    if (files.empty())
        std::fputs("    {\"\", nullptr, 0},\n", out);
    std::fputs("};\n\n} // namespace\n", out);
    if (std::fclose(out) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "rescomp: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::error_code failed;
    std::filesystem::rename(temporary, outputPath, failed);
    if (failed) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", outputPath.c_str());
        return 1;
    }
    return 0;
}
