// A new, empty folder of its own under the test's temporary directory,
// removed with everything in it at the end. Files made in it never meet
// those of another test program running at the same time (a second build on
// the same machine), as fixed names in the shared folder would.
#pragma once

#include <filesystem>

namespace platform::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path in the folder.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace platform::testing
