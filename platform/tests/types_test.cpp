/*
 * Pins the order in which words and bytes split and join, and two type widths at compile time.
 */
#include "platform/base/types.h"

#include <gtest/gtest.h>

TEST(PlatformTypes, WordsAndLongsSplitAndJoin)
{
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
    EXPECT_EQ(MAKELONG(0x5678, 0x1234), 0x12345678);
    EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
    static_assert(sizeof(WCHAR) == 2);
    static_assert(sizeof(DWORD) == 4);
}
