/*
 * Checks that file_identity gives equal values for one file or folder however its path is spelled
 * or linked, and none for a missing one.
 */
#include "platform/kernel/file_identity.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileIdentity, OneEntryWhateverThePathAndTheLinks)
{
    platform::testing::TempDeviceRoot root;
    root.write_file("box/a.txt", "a");
    root.write_file("box/b.txt", "b");
    // The target is relative to the link's own folder, the root, so alias leads to box and stays
    // inside.
    std::filesystem::create_directory_symlink("box", root.path() / "alias");

    using platform::kernel::file_identity;
    const auto box = file_identity(u"\\box");
    ASSERT_TRUE(box);
    EXPECT_EQ(file_identity(u"/BOX/"), box);
    EXPECT_EQ(file_identity(u"\\alias"), box);
    EXPECT_EQ(file_identity(u"\\alias\\a.txt"), file_identity(u"\\box\\A.TXT"));
    EXPECT_NE(file_identity(u"\\box\\a.txt"), file_identity(u"\\box\\b.txt"));
    EXPECT_NE(file_identity(u"\\box\\a.txt"), box);
    EXPECT_FALSE(file_identity(u"\\box\\missing.txt"));
    EXPECT_FALSE(file_identity(u"\\missing\\a.txt"));
}

} // namespace
