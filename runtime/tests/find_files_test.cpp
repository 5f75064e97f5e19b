/*
 * Checks a folder walk that reports matching files and folders to a visitor, whose answers can cut
 * the walk short. A recording visitor keeps the reported paths in order, and the tests compare
 * that list with the expected one, so order matters as much as content. The fixture builds a small
 * tree with mixed letter case, nested folders and an empty folder.
 */
#include "runtime/find_files.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using platform::testing::TempDeviceRoot;

// Records what it is told, answering false at the paths it is told to.
class RecordingVisitor : public FileVisitor {
public:
    std::vector<String> seen;
    // Entries need the same "file " or "folder " prefix as the recorded lines, or they match
    // nothing and the walk isn't stopped.
    std::vector<String> stop_at;

    bool on_file(const String& path) override { return record(u"file " + path); }
    bool on_folder(const String& path) override { return record(u"folder " + path); }

private:
    bool record(const String& what)
    {
        // Recorded before the answer is chosen, so the path that stops the walk is itself in the
        // list.
        seen.push_back(what);
        return std::find(stop_at.begin(), stop_at.end(), what) == stop_at.end();
    }
};

class FindFilesTest : public testing::Test {
protected:
    FindFilesTest()
    {
        root.write_file("top/a.txt", "a");
        root.write_file("top/B.TXT", "b");
        root.write_file("top/c.dat", "c");
        root.write_file("top/one/d.txt", "d");
        root.write_file("top/one/two/deep.txt", "deep");
        root.make_folder("top/three");
        root.make_folder("top/skip.me");
    }

    TempDeviceRoot root;
};

TEST_F(FindFilesTest, WalksFilesThenFoldersAndIntoEachFolder)
{
    RecordingVisitor visitor;
    // Within a folder the matching files come first, then each folder followed at once by its own
    // contents. Names are ordered without regard to case, which puts a.txt before B.TXT.
    EXPECT_TRUE(find_files(visitor, u"\\top", u"*.txt", u"*", true));
    const std::vector<String> expected{
        u"file \\top\\a.txt",      u"file \\top\\B.TXT",      u"folder \\top\\one",
        u"file \\top\\one\\d.txt", u"folder \\top\\one\\two", u"file \\top\\one\\two\\deep.txt",
        u"folder \\top\\skip.me",  u"folder \\top\\three",
    };
    EXPECT_EQ(visitor.seen, expected);
}

TEST_F(FindFilesTest, PatternsMatchWithoutRegardToCaseAndWithoutRecursion)
{
    RecordingVisitor visitor;
    // The starting folder is reported as it was given, less its trailing slash, while the names
    // below it keep their case on disk. T* matches three but not one.
    EXPECT_TRUE(find_files(visitor, u"/TOP/", u"?.TxT", u"T*", false));
    EXPECT_EQ(visitor.seen, (std::vector<String>{u"file /TOP\\a.txt", u"file /TOP\\B.TXT", u"folder /TOP\\three"}));

    RecordingVisitor in_root;
    root.write_file("r.txt", "r");
    // With an empty starting folder the paths have no leading separator.
    EXPECT_TRUE(find_files(in_root, u"", u"*.txt", u"none", false));
    EXPECT_EQ(in_root.seen, std::vector<String>{u"file r.txt"});

    RecordingVisitor missing;
    // A missing folder counts as an empty one: the walk succeeds and reports nothing.
    EXPECT_TRUE(find_files(missing, u"\\no such folder", u"*", u"*", true));
    EXPECT_TRUE(missing.seen.empty());
}

TEST_F(FindFilesTest, FalseEndsOnlyTheFolderInHand)
{
    // A false file answer ends that folder's files and folders.
    RecordingVisitor files;
    // The stop at d.txt hides the folder two beside it, but the walk goes on in \top with skip.me
    // and three.
    files.stop_at = {u"file \\top\\one\\d.txt"};
    find_files(files, u"\\top", u"*.txt", u"*", true);
    EXPECT_EQ(files.seen,
              (std::vector<String>{u"file \\top\\a.txt", u"file \\top\\B.TXT", u"folder \\top\\one",
                                   u"file \\top\\one\\d.txt", u"folder \\top\\skip.me", u"folder \\top\\three"}));

    // A false folder answer ends the folder loop before walking into it.
    RecordingVisitor folders;
    // Stopping at one means its contents aren't visited, and skip.me and three, which follow it in
    // the same loop, aren't reported either.
    folders.stop_at = {u"folder \\top\\one"};
    find_files(folders, u"\\top", u"*.dat", u"*", true);
    EXPECT_EQ(folders.seen, (std::vector<String>{u"file \\top\\c.dat", u"folder \\top\\one"}));
}

TEST_F(FindFilesTest, LinksBackUpTheTreeAreNotFollowedRoundAgain)
{
    // The targets are relative to the folder holding the links, so ".." leads to top, an ancestor
    // of the link, and following it would never end. "../three" leads to a folder outside the
    // current chain.
    std::filesystem::create_directory_symlink("..", root.path() / "top" / "one" / "back");
    std::filesystem::create_directory_symlink("../three", root.path() / "top" / "one" / "sideways");
    RecordingVisitor visitor;
    EXPECT_TRUE(find_files(visitor, u"\\top", u"deep.txt", u"*", true));
    const std::vector<String> expected{
        u"folder \\top\\one",
        u"folder \\top\\one\\back", // is \top itself: told of, not walked
        u"folder \\top\\one\\sideways", u"folder \\top\\one\\two", u"file \\top\\one\\two\\deep.txt",
        u"folder \\top\\skip.me",       u"folder \\top\\three",
    };
    EXPECT_EQ(visitor.seen, expected);
}

} // namespace
