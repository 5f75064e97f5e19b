/*
 * Checks the 64-byte record of CGpsFix in both directions, in memory and through a device file,
 * and then the operations that set, merge and copy fixes. SampleFix and kSampleRecord are the same
 * fix as fields and as bytes, so writing is checked against one and reading against the other. The
 * record holds only the low 16 flag bits, so the reading tests work out the expected flags apart
 * from the rest.
 */
#include "gps/gps_fix.h"

#include "gps/gps_fix_holder.h"
#include "gps_test_time.h"
#include "memory_file.h"
#include "platform/framework/cfile.h"
#include "platform/testing/temp_device_root.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

CGpsFix SampleFix()
{
    CGpsFix fix;
    fix.latitude = 0.9;
    fix.longitude = -1.5;
    fix.altitude = 123.25;
    fix.time = MakeGpsTime(6, 5, 4, 3, 2, 59.75);
    fix.speed = 5.5;
    fix.course = 270.0;
    fix.dop = 1.25;
    fix.flags = 0x10234;
    fix.satellites = 7;
    return fix;
}

// The record of SampleFix; the flags' bit 16 is not part of it.
const std::vector<BYTE> kSampleRecord = {
    0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x5E, 0x40, 0x06, 0x05, 0x04, 0x03, 0x02, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xE0, 0x4D, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x40, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xE0, 0x70, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0x3F, 0x34, 0x02, 0x07,
};

void ExpectSameFix(const CGpsFix& a, const CGpsFix& b)
{
    // The checks are not fatal, so one run shows each differing field. A field added to the fix
    // must be added here too, or the copy and record tests would pass without it.
    EXPECT_EQ(a.latitude, b.latitude);
    EXPECT_EQ(a.longitude, b.longitude);
    EXPECT_EQ(a.altitude, b.altitude);
    EXPECT_EQ(a.time.year, b.time.year);
    EXPECT_EQ(a.time.month, b.time.month);
    EXPECT_EQ(a.time.day, b.time.day);
    EXPECT_EQ(a.time.hour, b.time.hour);
    EXPECT_EQ(a.time.minute, b.time.minute);
    EXPECT_EQ(a.time.seconds, b.time.seconds);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.course, b.course);
    EXPECT_EQ(a.dop, b.dop);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.satellites, b.satellites);
}

TEST(GpsFix, WritesThePointRecordFieldByField)
{
    MemoryFile file;
    ASSERT_TRUE(SampleFix().Write(file));
    EXPECT_EQ(file.bytes, kSampleRecord);

    // The time alone is the record's bytes 24 to 36.
    MemoryFile timeFile;
    ASSERT_TRUE(SampleFix().time.Write(timeFile));
    EXPECT_EQ(timeFile.bytes, std::vector<BYTE>(kSampleRecord.begin() + 24, kSampleRecord.begin() + 37));
}

TEST(GpsFix, ReadReplacesTheLowFlagsAndKeepsTheHighOnes)
{
    MemoryFile file;
    file.bytes = kSampleRecord;
    CGpsFix fix;
    // With the low half all ones, merely adding the record's bits would leave 0xFFFF there;
    // replacing them gives 0xABCD0000 | 0x0234.
    fix.flags = 0xABCD0000 | 0xFFFF;
    ASSERT_TRUE(fix.Read(file));
    CGpsFix expected = SampleFix();
    expected.flags = 0xABCD0234;
    ExpectSameFix(fix, expected);
}

TEST(GpsFix, ShortReadAndFailedWriteAreReported)
{
    MemoryFile file;
    // One byte short of a record, so the latitude at its start is there to be read, and a Read
    // that stored fields as they came would change it.
    file.bytes.assign(kSampleRecord.begin(), kSampleRecord.begin() + 63);
    CGpsFix fix;
    fix.latitude = 0.25;
    EXPECT_FALSE(fix.Read(file));
    EXPECT_EQ(fix.latitude, 0.25); // a partial record changes nothing

    MemoryFile empty;
    EXPECT_FALSE(fix.Read(empty));

    MemoryFile full;
    full.failWrites = true;
    EXPECT_FALSE(fix.Write(full));
    EXPECT_FALSE(fix.time.Write(full));
}

TEST(GpsFix, RecordsRoundTripThroughADeviceFile)
{
    platform::testing::TempDeviceRoot root;
    CGpsFix second = SampleFix();
    second.latitude = -0.5;
    // The largest flags that fit the record, so this fix comes back equal to itself, while the
    // first loses bit 16.
    second.flags = 0xFFFF;
    {
        CFile out(u"\\track.bin", CFile::modeCreate | CFile::modeWrite);
        ASSERT_TRUE(out.IsOpen());
        ASSERT_TRUE(SampleFix().Write(out));
        ASSERT_TRUE(second.Write(out));
    }
    CFile in(u"\\track.bin", CFile::modeRead);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.GetLength(), 128u);
    CGpsFix first;
    CGpsFix next;
    ASSERT_TRUE(first.Read(in));
    ASSERT_TRUE(next.Read(in));
    CGpsFix expectedFirst = SampleFix();
    expectedFirst.flags = 0x0234;
    ExpectSameFix(first, expectedFirst);
    ExpectSameFix(next, second);
    CGpsFix after;
    EXPECT_FALSE(after.Read(in));
}

TEST(GpsFix, SetPointKeepsOnlyThePosition)
{
    CGpsFix fix = SampleFix();
    fix.SetPoint(CGpsPoint(0.1, 0.2, 30.0));
    // Starting from a default fix demands that time, speed, course, dop and satellites are reset,
    // not just the position replaced.
    CGpsFix expected;
    expected.latitude = 0.1;
    expected.longitude = 0.2;
    expected.altitude = 30.0;
    expected.flags = CGpsFix::kFromPoint;
    ExpectSameFix(fix, expected);
}

TEST(GpsFix, MergeCompletesGgaAndRmcFixes)
{
    CGpsFix gga;
    gga.flags = CGpsFix::kFromGga | CGpsFix::kGgaFields;
    gga.satellites = 9;
    // No flags are set here, and that sets it apart from the GGA fix. Merge takes one of each in
    // either order and refuses two alike.
    CGpsFix rmc;
    rmc.speed = 4.5;
    rmc.course = 90.0;

    CGpsFix merged = gga;
    EXPECT_TRUE(merged.Merge(rmc));
    EXPECT_EQ(merged.speed, 4.5);
    EXPECT_EQ(merged.course, 90.0);
    EXPECT_EQ(merged.satellites, 9);

    merged = rmc;
    EXPECT_TRUE(merged.Merge(gga));
    EXPECT_EQ(merged.satellites, 9);
    EXPECT_EQ(merged.speed, 4.5);

    merged = rmc;
    EXPECT_FALSE(merged.Merge(rmc));
    merged = gga;
    EXPECT_FALSE(merged.Merge(gga));
    EXPECT_EQ(merged.speed, 0.0);
}

TEST(GpsFix, CopiesCarryEveryField)
{
    const CGpsFix fix = SampleFix();
    const CGpsFix copy(fix);
    ExpectSameFix(copy, fix);
    CGpsFix assigned;
    assigned = fix;
    ExpectSameFix(assigned, fix);

    CGpsFixHolder holder;
    ExpectSameFix(holder.GetFix(), CGpsFix());
    // GetFix gives access to the held fix itself, so an assignment through it must show in the
    // next call.
    holder.GetFix() = fix;
    ExpectSameFix(holder.GetFix(), fix);
}

} // namespace
