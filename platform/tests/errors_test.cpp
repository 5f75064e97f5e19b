#include "platform/base/errors.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

namespace {

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    DWORD seen_by_other = 12345;
    std::thread other([&] {
        seen_by_other = GetLastError(); // a new thread starts with no error
        SetLastError(ERROR_ACCESS_DENIED);
    });
    other.join();
    EXPECT_EQ(seen_by_other, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), 0u);
}

// The codes have the system's values; checked as this file compiles.
static_assert(ERROR_SUCCESS == 0 && ERROR_FILE_NOT_FOUND == 2 && ERROR_PATH_NOT_FOUND == 3);
static_assert(ERROR_ACCESS_DENIED == 5 && ERROR_INVALID_HANDLE == 6 && ERROR_NOT_ENOUGH_MEMORY == 8);
static_assert(ERROR_HANDLE_EOF == 38 && ERROR_FILE_EXISTS == 80 && ERROR_INVALID_PARAMETER == 87);
static_assert(ERROR_INSUFFICIENT_BUFFER == 122 && ERROR_ALREADY_EXISTS == 183 && ERROR_MORE_DATA == 234);
static_assert(ERROR_NO_MORE_ITEMS == 259 && ERROR_NO_MORE_FILES == 18);
// They are plain int literals, which compare without casts (and without a
// sign-compare warning) against both the DWORD of GetLastError and the LONG
// of the registry calls.
static_assert(std::is_same_v<decltype(ERROR_MORE_DATA), int> && std::is_same_v<decltype(ERROR_SUCCESS), int>);

} // namespace
