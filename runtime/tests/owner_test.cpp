/*
 * Checks how Owner takes its fields from one binary registry record and what it says about them in
 * the log. A test builds the record, stores it, and only then makes an Owner, whose constructor
 * does the reading. The log is read last, through a helper that first switches it off.
 */
#include "runtime/owner.h"

#include "log_test_support.h"

#include "runtime/byte_buffer.h"
#include "runtime/registry_path.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const String owner_key = u"HKEY_CURRENT_USER\\ControlPanel\\Owner";

class OwnerTest : public LoggingTest {
protected:
    OwnerTest() { set_log_switch(1); }

    // A record of `size` bytes with the text at the byte offset, without a NUL
    // unless the text holds one.
    static void put(ByteBuffer& record, int offset, const String& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Low byte first, two bytes for each unit.
            record[offset + 2 * static_cast<int>(i)] = static_cast<std::uint8_t>(text[i]);
            record[offset + 2 * static_cast<int>(i) + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
    }

    static ByteBuffer record_of(int size)
    {
        ByteBuffer record(size);
        // The zeros matter: put adds no NUL of its own, so they end a text that is shorter than
        // its room.
        std::memset(record.data(), 0, static_cast<std::size_t>(size));
        return record;
    }

    String logged()
    {
        // Switching off closes the file, so what Owner logged is there to read. Call this once,
        // after the last Owner, since switching on again would start a fresh file.
        set_log_switch(0);
        get_log();
        return log_file_text();
    }
};

TEST_F(OwnerTest, ReadsEachFieldWithinItsRoomAndLogsNoneOfThem)
{
    ByteBuffer record = record_of(640);
    put(record, 0, String(u"Ada Quill\0", 10));
    put(record, 72, String(u"Quill & Daughters\0", 18));
    put(record, 144, String(u"1 Orrery Lane\0", 14));
    put(record, 516, String(u"+44 1632 960000\0", 16));
    // The e-mail fills its 76 bytes: 38 units and no NUL.
    const String email = u"ada.quill.stargazer.long@example.co.uk";
    ASSERT_EQ(email.size(), 38u);
    // 564 + 76 is 640, the very end of the record, so reading must stop at the field's room and
    // not wait for a NUL.
    put(record, 564, email);
    ASSERT_TRUE(registry_write_binary(owner_key, u"Owner", record));

    const Owner owner;
    EXPECT_EQ(owner.name, u"Ada Quill");
    EXPECT_EQ(owner.company, u"Quill & Daughters");
    EXPECT_EQ(owner.address, u"1 Orrery Lane");
    EXPECT_EQ(owner.telephone, u"+44 1632 960000");
    EXPECT_EQ(owner.email, email);

    const String log = logged();
    EXPECT_NE(log.find(u"Owner::Owner()\n"), String::npos);
    // The log may give the length of a field, here 38 units, but not its text, as the fragments
    // below check.
    EXPECT_NE(log.find(u"Email: 38"), String::npos);
    for (const char16_t* detail : {u"Ada", u"Quill", u"Orrery", u"1632", u"example"})
        EXPECT_EQ(log.find(detail), String::npos) << std::u16string(detail).size();
}

TEST_F(OwnerTest, ShortOrMissingRecordLeavesEveryFieldEmpty)
{
    {
        const Owner owner;
        EXPECT_TRUE(owner.name.empty());
        EXPECT_TRUE(owner.email.empty());
    }
    // One byte short of the full 640. The name at offset 0 is whole, yet it must stay empty: a
    // short record is refused altogether.
    ByteBuffer record = record_of(639);
    put(record, 0, u"Ada");
    ASSERT_TRUE(registry_write_binary(owner_key, u"Owner", record));
    {
        const Owner owner;
        EXPECT_TRUE(owner.name.empty());
    }
    const String log = logged();
    EXPECT_NE(log.find(u"Owner::Owner() Read failed\n"), String::npos);
    EXPECT_NE(log.find(u"Owner::Owner() Size too small 639\n"), String::npos);
    EXPECT_EQ(log.find(u"Ada"), String::npos);
}

} // namespace
