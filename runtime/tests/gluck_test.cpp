#include "runtime/fatal_error.h"

#include "log_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The death tests run the fatal error in a child process (forked, so it
// shares the test's device root and sees its registry): the child must end
// with the fatal exit code after writing the log and showing the box, which
// the platform answers at once on standard error when no screen is up.
class GluckDeathTest : public LoggingTest {
protected:
    GluckDeathTest() : style_(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "fast"); }
    ~GluckDeathTest() override { GTEST_FLAG_SET(death_test_style, style_); }

private:
    std::string style_;
};

TEST_F(GluckDeathTest, LogsShowsTheBoxAndEndsWithTheFatalExitCode)
{
    set_log_switch(1);
    EXPECT_EXIT(gluck(u"Properties::get_form", u"No form About"), testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: No form About @ Properties::get_form\n"
                "(.|\n)*message box: \"Properties::get_form\": \"No form About\" \\[OK");
    EXPECT_EQ(log_file_text(), u"Gluck: No form About @ Properties::get_form\n");
}

TEST_F(GluckDeathTest, EmptyPlaceGivesAnEmptyCaption)
{
    set_log_switch(1);
    EXPECT_EXIT(gluck(String(), u"Some active objects still live"), testing::ExitedWithCode(fatal_error_exit_code),
                "message box: \"\": \"Some active objects still live\"");
    EXPECT_EQ(log_file_text(), u"Gluck: Some active objects still live @ \n");
}

TEST_F(GluckDeathTest, EndsTheProcessWithTheLogOff)
{
    EXPECT_NE(fatal_error_exit_code, 0);
    EXPECT_EXIT(gluck(u"here", u"broken"), testing::ExitedWithCode(fatal_error_exit_code), "Gluck: broken @ here");
    EXPECT_FALSE(log_file_exists());
}

} // namespace
