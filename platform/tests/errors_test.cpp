#include "platform/base/errors.h"

#include <gtest/gtest.h>

#include <thread>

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

TEST(LastError, CodesHaveTheSystemsValues)
{
    static_assert(ERROR_SUCCESS == 0 && ERROR_FILE_NOT_FOUND == 2 && ERROR_PATH_NOT_FOUND == 3);
    static_assert(ERROR_ACCESS_DENIED == 5 && ERROR_INVALID_HANDLE == 6 && ERROR_NOT_ENOUGH_MEMORY == 8);
    static_assert(ERROR_HANDLE_EOF == 38 && ERROR_FILE_EXISTS == 80 && ERROR_INVALID_PARAMETER == 87);
    static_assert(ERROR_INSUFFICIENT_BUFFER == 122 && ERROR_ALREADY_EXISTS == 183 && ERROR_MORE_DATA == 234);
    static_assert(ERROR_NO_MORE_ITEMS == 259 && ERROR_NO_MORE_FILES == 18);
    // They compare without casts against both DWORD and LONG results.
    LONG registry_result = ERROR_MORE_DATA;
    DWORD last_error = ERROR_MORE_DATA;
    EXPECT_TRUE(registry_result == ERROR_MORE_DATA && last_error == ERROR_MORE_DATA);
}

} // namespace
