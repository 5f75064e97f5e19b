/*
 * Checks how a thread joins and leaves COM, using the platform's join count as the witness. The
 * count belongs to the calling thread, so a test has to leave as often as it joined, or the next
 * one on this thread would start from a wrong count.
 */
#include "platform/kernel/com.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Com, JoinsNestAndLeaveAsOftenAsTheyJoined)
{
    ASSERT_EQ(platform::kernel::comJoinCount(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // S_FALSE is still a success and adds to the count, so it needs a CoUninitialize of its own.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    EXPECT_EQ(platform::kernel::comJoinCount(), 2);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(platform::kernel::comJoinCount(), 0);
    // A leave too many is harmless, and the thread can join again.
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CoUninitialize();
}

TEST(Com, AnotherModelOrAReservedPointerIsRefused)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    // The refused join was not counted, so a single leave ends the membership.
    EXPECT_EQ(platform::kernel::comJoinCount(), 1);
    CoUninitialize();
    int reserved = 0;
    EXPECT_EQ(CoInitializeEx(&reserved, COINIT_MULTITHREADED), E_INVALIDARG);
    EXPECT_EQ(CoInitializeEx(nullptr, 0x7), E_INVALIDARG);
    EXPECT_EQ(platform::kernel::comJoinCount(), 0);
}

TEST(Com, EachThreadHasItsOwnMembership)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // Starts at -1 so that the 0 must come from the thread. The join in the next statement ends
    // the thread before the value is read.
    int seenOnOtherThread = -1;
    std::thread([&] { seenOnOtherThread = platform::kernel::comJoinCount(); }).join();
    EXPECT_EQ(seenOnOtherThread, 0);
    CoUninitialize();
}

} // namespace
