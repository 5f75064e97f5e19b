// Breaking a frame's text into lines, with a font whose every character is
// 6 pixels wide and 10 high, so that each case reads as a sum.
#include <gtest/gtest.h>

#include <vector>

#include "ui/frame_text_layout.h"

namespace {

Point fixed_advance(WideText text) { return Point{static_cast<int>(6 * text.size()), 10}; }

std::vector<String> wrapped(WideText text, int inner_width)
{
    return break_frame_text(text, true, inner_width, u"\\n", fixed_advance);
}

TEST(FrameTextLayout, WrapsAtSpacesAndBreaksNeverSplitAWord)
{
    using Lines = std::vector<String>;
    struct Case {
        const char16_t* text;
        int width;
        Lines lines;
    } cases[] = {
        {u"", 60, {u""}},
        {u"one two three", 60, {u"one two", u"three"}},     // "one two" is 42 wide, "one two three" 78
        {u"one two three", 48, {u"one two", u"three"}},     // exactly 42 fits
        {u"one two three", 41, {u"one", u"two", u"three"}}, // the space at the break is dropped
        {u"a\\nb", 60, {u"a", u"b"}},                       // the two-character marker
        {u"a\\n\\nb", 60, {u"a", u"", u"b"}},               // two markers: an empty line between
        {u"a\nb", 60, {u"a", u"b"}},                        // a line feed
        {u"a\\", 60, {u"a\\"}},                             // half a marker at the end is text
        {u"abcdefghijk lm", 30, {u"abcdefghijk", u"lm"}},   // too wide alone: kept whole
        {u"ab cdefghijk lm", 30, {u"ab", u"cdefghijk", u"lm"}},
        {u"a b c", 0, {u"a", u"b", u"c"}}, // no room: every space ends a line
        {u"a b c", -5, {u"a", u"b", u"c"}},
        {u"one\ttwo", 30, {u"one", u"two"}}, // any control character is a break
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapped(c.text, c.width), c.lines) << "case " << &c - cases << ", inner width " << c.width;
}

TEST(FrameTextLayout, WithoutWrappingTheWholeTextIsOneLine)
{
    const std::vector<String> lines = break_frame_text(u"a\\nb\nc d", false, 0, u"\\n", fixed_advance);
    EXPECT_EQ(lines, std::vector<String>{u"a\\nb\nc d"});
}

TEST(FrameTextLayout, TheSizeIsTheWidestLineAndTheHeightsPlusBothInsets)
{
    const std::vector<String> lines{u"abc", u"abcde", u""};
    EXPECT_EQ(frame_text_size(lines, true, Point{2, 3}, Point{4, 5}, fixed_advance), (Point{30 + 6, 30 + 8}));
    EXPECT_EQ(frame_text_size(lines, false, Point{2, 3}, Point{4, 5}, fixed_advance), (Point{6, 8}));
}

} // namespace
