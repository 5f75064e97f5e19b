/*
 * Sends bytes through the process's clipboard with the writers and readers and checks what
 * arrives. A writer holds a memory block to be filled, and committing hands that block to the
 * clipboard; a reader of the same kind then finds the bytes. An open reader or writer keeps the
 * clipboard to itself, so each has to be committed, closed or destroyed before the next can work.
 * The tests also cover a clipboard already in use, failed allocations, refused formats and blocks
 * that are never handed over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing/memory_faults.h"
#include "platform/user/clipboard.h"
#include "platform/user/local_memory.h"
#include "ui/clipboard.h"

namespace {

// The clipboard lives as long as the process: every test starts with it
// empty and closed.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard can be emptied only while it is open. A failure here means that something
        // still holds it.
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }

    // `empty` drops all earlier formats, so pass false to add a second format beside the first.
    // The writer is moved into the commit and cannot be used afterwards.
    static void put(int kind, const std::string& bytes, bool empty = true)
    {
        auto writer = open_clipboard_writer(kind, bytes.size(), empty);
        ASSERT_TRUE(writer && writer->has_memory());
        std::memcpy(writer->data(), bytes.data(), bytes.size());
        commit_clipboard_writer(std::move(writer));
    }

    // What a reader of the kind finds; "<none>" without data.
    static std::string read(int kind)
    {
        // The reader is local, so the clipboard is released on return, after the bytes have been
        // copied. The three replies tell apart a refused kind, a reader without data, and one that
        // has no data but still reports a size.
        auto reader = open_clipboard_reader(kind);
        if (!reader)
            return "<no reader>";
        if (!reader->has_data())
            return reader->size() == 0 ? "<none>" : "<none, yet sized>";
        return std::string(static_cast<const char*>(reader->data()), reader->size());
    }

    static bool clipboard_is_free()
    {
        // Opening fails while a reader or writer holds the clipboard. Closing at once keeps this
        // check from becoming the holder itself.
        if (!OpenClipboard(nullptr))
            return false;
        CloseClipboard();
        return true;
    }
};

TEST_F(ClipboardTest, WhatAWriterCommitsAReaderOfTheSameKindFinds)
{
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    put(clipboard_unicode_text, std::string("H\0i\0", 4));
    put(clipboard_dib, "bits", false);

    EXPECT_EQ(read(clipboard_unicode_text), std::string("H\0i\0", 4));
    EXPECT_EQ(read(clipboard_dib), "bits");
    // Formats are never converted: 8-bit text is not there.
    EXPECT_EQ(read(clipboard_text), "<none>");
    EXPECT_EQ(read(clipboard_riff), "<none>");
    EXPECT_TRUE(clipboard_is_free());

    // The empty flag takes every other format away.
    put(clipboard_text, "ab");
    EXPECT_EQ(read(clipboard_text), "ab");
    EXPECT_EQ(read(clipboard_unicode_text), "<none>");
    EXPECT_EQ(read(clipboard_dib), "<none>");
}

TEST_F(ClipboardTest, AReaderOrWriterHoldsTheClipboardForItself)
{
    put(clipboard_text, "old");
    {
        auto reader = open_clipboard_reader(clipboard_text);
        ASSERT_TRUE(reader && reader->has_data());
        EXPECT_FALSE(clipboard_is_free());

        // A second user gets nothing and changes nothing, not even with
        // the empty flag.
        auto writer = open_clipboard_writer(clipboard_text, 3, true);
        // A busy clipboard still yields a writer, only one without memory, and committing it must
        // do no harm. The first reader's bytes are checked again afterwards.
        ASSERT_TRUE(writer);
        EXPECT_FALSE(writer->has_memory());
        commit_clipboard_writer(std::move(writer));
        EXPECT_EQ(read(clipboard_text), "<none>"); // a second reader cannot open it either

        EXPECT_EQ(reader->size(), 3u);
        EXPECT_EQ(std::string(static_cast<const char*>(reader->data()), 3), "old");
        close_clipboard_reader(std::move(reader));
        EXPECT_TRUE(clipboard_is_free());
    }
    {
        auto writer = open_clipboard_writer(clipboard_text, 3, true);
        ASSERT_TRUE(writer && writer->has_memory());
        EXPECT_FALSE(clipboard_is_free());
        commit_clipboard_writer(std::move(writer));
        EXPECT_TRUE(clipboard_is_free());
    }
}

TEST_F(ClipboardTest, AFailedAllocationCommitsNothingButTheEmptyFlagStillClears)
{
    put(clipboard_text, "kept");
    {
        // Allocations fail only until the end of this block, so the checks after it run normally.
        platform::testing::LocalAllocFailure noMemory;
        auto writer = open_clipboard_writer(clipboard_unicode_text, 8, false);
        ASSERT_TRUE(writer);
        EXPECT_FALSE(writer->has_memory());
        EXPECT_EQ(writer->data(), nullptr);
        commit_clipboard_writer(std::move(writer));
    }
    EXPECT_TRUE(clipboard_is_free());
    EXPECT_EQ(read(clipboard_text), "kept");
    EXPECT_EQ(read(clipboard_unicode_text), "<none>");

    {
        platform::testing::LocalAllocFailure noMemory;
        auto writer = open_clipboard_writer(clipboard_unicode_text, 8, true);
        ASSERT_TRUE(writer);
        EXPECT_FALSE(writer->has_memory());
        commit_clipboard_writer(std::move(writer));
    }
    EXPECT_TRUE(clipboard_is_free());
    // The old text is gone although nothing could replace it: emptying does not depend on getting
    // memory.
    EXPECT_EQ(read(clipboard_text), "<none>");
}

TEST_F(ClipboardTest, KindsOutsideTheKnownFormatsAreRefused)
{
    put(clipboard_text, "x");
    // The kind is refused before the clipboard is touched, so it stays free and keeps its text
    // even though the writers ask for it to be emptied.
    for (int kind : {-1, 4, 8, 13, 0x7FFFFFFF}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(open_clipboard_reader(kind), nullptr);
        EXPECT_EQ(open_clipboard_writer(kind, 4, true), nullptr);
        EXPECT_TRUE(clipboard_is_free());
    }
    EXPECT_EQ(read(clipboard_text), "x"); // the refused writers emptied nothing
    EXPECT_EQ(open_clipboard_reader(String()), nullptr);
    EXPECT_EQ(open_clipboard_writer(String(), 4, true), nullptr);
}

TEST_F(ClipboardTest, NamedFormatsMeetByNameWithoutRegardToCase)
{
    auto writer = open_clipboard_writer(u"Sky Marks", 2, true);
    ASSERT_TRUE(writer && writer->has_memory());
    std::memcpy(writer->data(), "mk", 2);
    commit_clipboard_writer(std::move(writer));

    auto reader = open_clipboard_reader(u"SKY MARKS");
    ASSERT_TRUE(reader && reader->has_data());
    EXPECT_EQ(std::string(static_cast<const char*>(reader->data()), reader->size()), "mk");
    close_clipboard_reader(std::move(reader));

    // A name that nobody has written under still gives a reader, just without data, unlike a
    // number outside the known kinds.
    auto other = open_clipboard_reader(u"Other Marks");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_data());
}

TEST_F(ClipboardTest, ABlockTheClipboardRefusesOrNobodyCommitsIsFreed)
{
    // Format 0 is one the clipboard never takes.
    auto refused = std::make_unique<ClipboardWriter>(0, 16, false);
    ASSERT_TRUE(refused->has_memory());
    // The address is kept only to ask LocalSize about it later; the memory behind it must not be
    // read once the commit has failed.
    void* block = refused->data();
    refused->commit();
    EXPECT_EQ(LocalSize(block), 0u); // no longer a live block
    EXPECT_TRUE(clipboard_is_free());
    // The failed commit has already freed the block, so destroying the writer must not free it
    // again.
    refused.reset();

    auto abandoned = open_clipboard_writer(clipboard_text, 16, false);
    ASSERT_TRUE(abandoned && abandoned->has_memory());
    block = abandoned->data();
    // Destroying a writer without a commit has to do both: free its block and close the clipboard.
    abandoned.reset();
    EXPECT_EQ(LocalSize(block), 0u);
    EXPECT_TRUE(clipboard_is_free());
    EXPECT_EQ(read(clipboard_text), "<none>");
}

} // namespace
