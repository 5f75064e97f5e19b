// stored_archive: an archive of stored (uncompressed) entries, made by the
// same ZIP writer the program uses, so it reads back exactly as the
// program's archive reader expects.
//
// Usage:
//   stored_archive OUTPUT FILE...   each FILE an entry named by its file name
//
// Any problem is reported on standard error, exits with 1 and leaves no
// output file behind.

#include "runtime/text_types.h"
#include "runtime/zip_writer.h"

#include "platform/kernel/device_storage.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A host file as a device path under a device root at the host's "/".
String device_path_of(const fs::path& file)
{
    return platform::kernel::utf16_from_utf8(fs::absolute(file).lexically_normal().string());
}

int fail(const std::string& message, const fs::path& output)
{
    std::error_code ignored;
    fs::remove(output, ignored);
    std::fprintf(stderr, "stored_archive: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: stored_archive OUTPUT FILE...\n");
        return 2;
    }
    const fs::path output = argv[1];
    platform::kernel::set_device_root("/");
    {
        ZipWriter archive(device_path_of(output));
        for (int i = 2; i < argc; ++i) {
            if (!fs::is_regular_file(argv[i]))
                return fail(std::string("no such file: ") + argv[i], output);
            if (!archive.add_file(device_path_of(argv[i])))
                return fail(std::string("cannot add ") + argv[i], output);
        }
        if (!archive.finish())
            return fail("cannot write " + output.string(), output);
    }
    return 0;
}
