// The self-drawn edit field's keys and characters: word jumps, the ends of
// the text, selections made with Shift, read-only refusals, and a log that
// never holds what was typed.
#include "ui/tests/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

using edit_test::EditTest;

// Each test starts with the name field focused and the list of change notices empty, so the counts
// in the tests cover only what the test itself did.
class EditKeysTest : public EditTest {
protected:
    EditKeysTest()
    {
        open_form();
        name->set_focus();
        changes.senders.clear();
    }
    void select(int anchor, int caret) { name->set_selection(anchor, caret); }
    // Anchor first, caret second. Equal numbers mean that nothing is selected.
    std::vector<int> selection() const { return {name->anchor(), name->caret()}; }
    void press_shifted(UINT key, bool shift)
    {
        if (shift)
            press(key, {VK_SHIFT});
        else
            press(key);
    }
};

// " ab  cd e ": spaces at both ends and two between the first words.
TEST_F(EditKeysTest, CtrlArrowsJumpByWordsFromEveryIndex)
{
    ASSERT_EQ(name->get_text(), u" ab  cd e ");
    // Entry i is where the caret lands from index i. The words start at 1, 5 and 8 and the text is
    // 10 long. From inside "ab" or the gap after it the jump ends at 5; from 8 on no word follows
    // and it ends at 10. From 0 it goes to 5 as well, not to the word starting at 1.
    const int right[] = {5, 5, 5, 5, 8, 8, 8, 10, 10, 10, 10};
    // To the left the caret goes to the start of the word it is in or behind. From a word's own
    // start it goes to the previous one, so 5 gives 1, and from 1, with no word before it, it goes
    // to 0.
    const int left[] = {0, 0, 1, 1, 1, 1, 5, 5, 5, 8, 8};
    // Index 10 is the place after the last character, so there are eleven positions for ten
    // characters.
    for (int i = 0; i <= 10; ++i) {
        select(i, i);
        press(VK_RIGHT, {VK_CONTROL});
        EXPECT_EQ(selection(), (std::vector<int>{right[i], right[i]})) << "Ctrl+Right from " << i;
        select(i, i);
        press(VK_LEFT, {VK_CONTROL});
        EXPECT_EQ(selection(), (std::vector<int>{left[i], left[i]})) << "Ctrl+Left from " << i;
        // With Shift only the caret moves.
        select(i, i);
        press(VK_RIGHT, {VK_CONTROL, VK_SHIFT});
        EXPECT_EQ(selection(), (std::vector<int>{i, right[i]})) << "Ctrl+Shift+Right from " << i;
    }
    // Moving and selecting are not changes of the text and send no notice.
    EXPECT_TRUE(changes.senders.empty());
}

TEST_F(EditKeysTest, ArrowsHomeAndEndMoveTheCaretAndShiftKeepsTheAnchor)
{
    struct Case {
        const char* what;
        int anchor, caret;
        UINT key;
        bool shift;
        std::vector<int> expected;
    };
    // Without Shift the anchor follows the caret. Left over the selection 2 to 6 therefore gives
    // 5, one step from the caret, and not the selection's near edge at 2. An index of 40 counts as
    // 10, so Left from there gives 9.
    const Case cases[] = {
        {"Left", 3, 3, VK_LEFT, false, {2, 2}},
        {"Left at the start", 0, 0, VK_LEFT, false, {0, 0}},
        {"Left collapses a selection", 2, 6, VK_LEFT, false, {5, 5}},
        {"Shift+Left at the start keeps the selection", 4, 0, VK_LEFT, true, {4, 0}},
        {"Shift+Left", 4, 4, VK_LEFT, true, {4, 3}},
        {"Right at the end", 10, 10, VK_RIGHT, false, {10, 10}},
        {"Shift+Right", 4, 4, VK_RIGHT, true, {4, 5}},
        {"Home", 4, 6, VK_HOME, false, {0, 0}},
        {"Shift+Home", 4, 6, VK_HOME, true, {4, 0}},
        {"End", 4, 6, VK_END, false, {10, 10}},
        {"Shift+End", 4, 2, VK_END, true, {4, 10}},
        {"indexes past the end count as the end", 40, 40, VK_LEFT, false, {9, 9}},
    };
    for (const Case& c : cases) {
        select(c.anchor, c.caret);
        press_shifted(c.key, c.shift);
        EXPECT_EQ(selection(), c.expected) << c.what;
    }
    EXPECT_TRUE(changes.senders.empty());
}

TEST_F(EditKeysTest, BackspaceAndDeleteAtBothEndsAndOverSelections)
{
    struct Case {
        const char* what;
        int anchor, caret;
        UINT key;
        const char16_t* text;
        int at;
    };
    // With a selection both keys remove just the selected part and put the caret at its lower end,
    // whichever way it was made: 1 to 3 and 3 to 1 both leave "ad" with the caret at 1. Indexes
    // past the end count as 4, so from 99 Backspace takes the "d" and Delete finds nothing to
    // take.
    const Case cases[] = {
        {"Backspace at the start", 0, 0, VK_BACK, u"abcd", 0},
        {"Backspace at the end", 4, 4, VK_BACK, u"abc", 3},
        {"Delete at the end", 4, 4, VK_DELETE, u"abcd", 4},
        {"Delete at the start", 0, 0, VK_DELETE, u"bcd", 0},
        {"Backspace, caret after the selection", 1, 3, VK_BACK, u"ad", 1},
        {"Backspace, caret before the selection", 3, 1, VK_BACK, u"ad", 1},
        {"Delete over a selection", 3, 1, VK_DELETE, u"ad", 1},
        {"Backspace over everything", 0, 4, VK_BACK, u"", 0},
        {"Backspace from past the end", 99, 99, VK_BACK, u"abc", 3},
        {"Delete from past the end", 99, 99, VK_DELETE, u"abcd", 4},
        {"Backspace over a selection past the end", 2, 99, VK_BACK, u"ab", 2},
    };
    for (const Case& c : cases) {
        name->set_text(u"abcd");
        // Setting the text from the program sends a notice too, which must not count towards the
        // key's own.
        changes.senders.clear();
        select(c.anchor, c.caret);
        press(c.key);
        EXPECT_EQ(name->get_text(), c.text) << c.what;
        EXPECT_EQ(selection(), (std::vector<int>{c.at, c.at})) << c.what;
        // Told exactly when something went.
        EXPECT_EQ(changes.senders.size(), name->get_text() == u"abcd" ? 0u : 1u) << c.what;
    }
}

// A character beyond U+FFFF is a surrogate pair: the caret steps over it
// and the keys delete it whole.
TEST_F(EditKeysTest, ASurrogatePairIsOneCharacterForTheArrowsBackspaceAndDelete)
{
    // The long escape takes exactly eight hex digits, so the "b" after it stays a character of its
    // own. The two halves sit at 1 and 2, and index 2 is a place where the caret must not stop.
    const String text = u"a\U0001F600b"; // 'a', two halves, 'b'
    ASSERT_EQ(text.size(), 4u);
    struct Case {
        const char* what;
        int caret;
        UINT key;
        bool shift;
        String text;
        std::vector<int> expected;
    };
    // Stepping over the pair moves the caret by two units, from 3 to 1 or from 1 to 3. Deleting it
    // leaves "ab", with no lone half behind.
    const Case cases[] = {
        {"Left", 3, VK_LEFT, false, text, {1, 1}},        {"Right", 1, VK_RIGHT, false, text, {3, 3}},
        {"Shift+Right", 1, VK_RIGHT, true, text, {1, 3}}, {"Backspace", 3, VK_BACK, false, u"ab", {1, 1}},
        {"Delete", 1, VK_DELETE, false, u"ab", {1, 1}},
    };
    for (const Case& c : cases) {
        name->set_text(text);
        select(c.caret, c.caret);
        press_shifted(c.key, c.shift);
        EXPECT_EQ(name->get_text(), c.text) << c.what;
        EXPECT_EQ(selection(), c.expected) << c.what;
    }
}

TEST_F(EditKeysTest, CharactersReplaceTheSelectionAndAnEmptyInputClearsTheField)
{
    // Selects "ab". The "X" replaces it and the "Y" goes in behind the "X", so the caret ends at 3
    // and each of the two characters sends its own notice.
    select(1, 3);
    type(u"XY");
    EXPECT_EQ(name->get_text(), u" XY  cd e ");
    EXPECT_EQ(selection(), (std::vector<int>{3, 3}));
    EXPECT_EQ(changes.senders.size(), 2u);

    // Text from the input panel comes whole.
    platform::testing::input_method_text(u"word ");
    // Five characters went in at the caret as one change, hence one notice more and not five.
    EXPECT_EQ(name->get_text(), u" XYword   cd e ");
    EXPECT_EQ(changes.senders.size(), 3u);

    // An empty string clears the whole field, wherever the caret is.
    EXPECT_TRUE(name->on_char(String()));
    EXPECT_EQ(name->get_text(), u"");
    EXPECT_EQ(changes.senders.size(), 4u);
    EXPECT_TRUE(name->on_char(String())); // already empty: nothing to tell
    EXPECT_EQ(changes.senders.size(), 4u);

    // While the stylus is down characters are taken and dropped.
    name->on_pointer_down(Point{20, 20}, 0);
    // True means that the character was used up, not that it was entered.
    EXPECT_TRUE(name->on_char(u"q"));
    name->on_pointer_up(Point{20, 20}, 0);
    EXPECT_EQ(name->get_text(), u"");
}

TEST_F(EditKeysTest, AReadOnlyFieldRefusesEveryChangeButMoves)
{
    // The keys below are meant for the locked field, so it has to have the focus first.
    locked->set_focus();
    changes.senders.clear();
    EXPECT_FALSE(locked->on_char(u"x"));
    // With "fixed" selected each of the refused keys would have something to remove or replace.
    locked->set_selection(0, 5);
    for (UINT key : {VK_BACK, VK_DELETE})
        press(key);
    press('X', {VK_CONTROL});
    press('V', {VK_CONTROL});
    press(VK_INSERT, {VK_SHIFT});
    press(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(locked->get_text(), u"fixed text");
    EXPECT_TRUE(changes.senders.empty());
    // Moving and copying stay possible.
    press(VK_END, {VK_SHIFT});
    // The anchor is still at 0 from the selection above, so Shift+End selects all ten characters,
    // and the copy takes them all.
    EXPECT_EQ(locked->caret(), 10);
    press('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(u"fixed text") + u'\0');

    // Made writable by program, it takes characters again.
    locked->set_readonly(false);
    EXPECT_TRUE(locked->on_char(u"!"));
    // The whole text was still selected, so the one character replaces all of it.
    EXPECT_EQ(locked->get_text(), u"!");
}

TEST_F(EditKeysTest, KeysTheFieldDoesNotUseGoOnToTheForm)
{
    EXPECT_FALSE(name->on_key_down(key_insert, VK_INSERT));
    // The letter keys count up from key_a, so C is key_a + 2.
    EXPECT_FALSE(name->on_key_down(key_a + ('C' - 'A'), 'C')); // C without Ctrl
    EXPECT_FALSE(name->on_key_down(key_up, VK_UP));
    EXPECT_FALSE(name->on_key_down(key_enter, VK_RETURN));
    // While the stylus is down no key is the field's.
    name->on_pointer_down(Point{20, 20}, 0);
    // Refused with false, unlike a character, which is taken and dropped while the stylus is down.
    // Once the stylus is up the same key is the field's again.
    EXPECT_FALSE(name->on_key_down(key_left, VK_LEFT));
    name->on_pointer_up(Point{20, 20}, 0);
    EXPECT_TRUE(name->on_key_down(key_left, VK_LEFT));
}

TEST_F(EditKeysTest, TheLogTellsHowMuchWasTypedButNeverWhat)
{
    // Switched on before anything is typed, so that the log covers all the input below.
    set_log_switch(1);
    type(u"Pa55w0rd");
    platform::testing::input_method_text(u"ZqXj tell nobody");
    name->on_char(u"Kv!");
    // The typed text stands at the very start, before the text the field already had. This shows
    // that the input really arrived, without which the search of the log would prove nothing.
    EXPECT_EQ(name->get_text().find(u"Pa55w0rdZqXj tell nobodyKv!"), 0u);
    // Writes out what the log still holds before the file is read.
    get_log().flush();
    const String log = log_file_text();
    EXPECT_NE(log.find(u"on_text length=1\n"), String::npos);
    // The input panel's text is logged as one entry: "ZqXj tell nobody" has 16 characters. The
    // typed keys came one at a time and give entries of length 1.
    EXPECT_NE(log.find(u"on_text length=16\n"), String::npos);
    EXPECT_NE(log.find(u"on_text length=3\n"), String::npos);
    // Short pieces are searched for, so a log that held only part of an input would fail as well.
    for (const char16_t* typed : {u"Pa", u"55", u"w0", u"ZqXj", u"nobody", u"Kv!"})
        EXPECT_EQ(log.find(typed), String::npos) << ui_test::narrow(typed);
}

} // namespace
