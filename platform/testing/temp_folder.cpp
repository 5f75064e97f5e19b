/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's of the pattern in place, and
 * deletes the whole tree on destruction, ignoring errors there.
 */
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace platform::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::path(::testing::TempDir()) / "pelmora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace platform::testing
