// Reading a skin through Properties: the form variant chosen for the work
// area, the typed getters with scaling and translation, the caches, the
// fatal reports, and the refresh of live forms.
#include "skin/tests/skin_test_world.h"

#include "skin/properties.h"
#include "skin/properties_impl.h"

#include "runtime/tests/log_test_support.h"

#include <gtest/gtest.h>

namespace {

using PropertiesVariants = SkinTest;

// The variant Properties chooses for "Main", told by its "Tag" integer.
int chosen_variant(const String& path, Point screen = {240, 320})
{
    const Properties properties(path, screen);
    EXPECT_TRUE(properties.is_valid());
    // The -1 is no form's tag, so it would show a chosen form without the property. If no variant
    // fits at all, the getter ends the process instead of returning the default.
    return properties.get_form_integer(u"Main", u"Tag", -1);
}

// Candidates are the forms whose names begin with the requested one. A form without a Size counts
// as 0 x 0, so it fits anywhere and loses to any sized variant that fits too; that makes a plain
// "Main" the fallback.
TEST_F(PropertiesVariants, TheLargestVariantThatFitsAndServesTheDevice)
{
    struct Case {
        const char* forms;
        Point workarea;
        int tag;
    };
    // Both sized variants are 300 high, so a work area of 240 x 294 refuses both and leaves tag 1.
    // 480 x 588 admits both and the wider wins; 240 x 300 admits only MainTall, whose size equals
    // the work area.
    const char* three = "form Main\ninteger Tag 1\nend\n"
                        "form MainWide\ninteger Tag 2\npoint Size 480 300\nend\n"
                        "form MainTall\ninteger Tag 3\npoint Size 240 300\nend\n";
    // The full-screen case and the one after it differ in the Fullscreen property alone: a height
    // of 320 fits the 320 of the screen but not the 268 of the work area.
    const Case cases[] = {
        {three, {240, 294}, 1}, // neither sized variant fits
        {three, {480, 588}, 2}, // the wider one
        {three, {240, 300}, 3},
        // Equal sizes: the later one in pre-order (the root B, then A, then C).
        {"form MainB\ninteger Tag 1\npoint Size 100 100\nend\n"
         "form MainA\ninteger Tag 2\npoint Size 100 100\nend\n"
         "form MainC\ninteger Tag 3\npoint Size 100 100\nend\n",
         {240, 268},
         3},
        // Fullscreen variants are measured against the screen.
        {"form Main\ninteger Tag 1\nend\nform MainFull\ninteger Tag 2\ninteger Fullscreen 1\npoint Size 240 320\nend\n",
         {240, 268},
         2},
        {"form Main\ninteger Tag 1\nend\nform MainBig\ninteger Tag 2\npoint Size 240 320\nend\n", {240, 268}, 1},
        // Devices: "S" never on Pocket PC; "PS" and "" serve it.
        {"form Main\ninteger Tag 1\nend\nform MainS\ninteger Tag 2\nstring Devices S\npoint Size 10 10\nend\n",
         {240, 268},
         1},
        {"form Main\ninteger Tag 1\nend\nform MainPS\ninteger Tag 2\nstring Devices PS\npoint Size 10 10\nend\n",
         {240, 268},
         2},
        // Names that only share a prefix with the request do not count.
        {"form Mai\ninteger Tag 9\nend\nform Main\ninteger Tag 1\nend\nform Other\ninteger Tag 8\nend\n",
         {240, 268},
         1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forms);
        // The work area comes from the forms layer and is set before the lookup. The screen stays
        // 240 x 320 throughout, so the 480-wide variant shows that an ordinary form is not
        // measured against the screen.
        forms.workarea = c.workarea;
        const String path =
            compile_and_write("variants" + std::to_string(index++) + ".skin", std::string("skin S\n") + c.forms);
        EXPECT_EQ(chosen_variant(path), c.tag);
    }
}

TEST_F(PropertiesVariants, SizesAreMeasuredAtTheSkinsScale)
{
    // A Size is in design units and the work area in screen pixels, so the size is multiplied by
    // the scale before the comparison. Left unscaled, a height of 300 would fit 588 and the first
    // expectation would get tag 2.
    const String path = compile_and_write("scaled.skin", "skin S\nresolution 240 320\n"
                                                         "form Main\ninteger Tag 1\nend\n"
                                                         "form MainTall\ninteger Tag 2\npoint Size 240 300\nend\n");
    forms.workarea = {480, 588};
    EXPECT_EQ(chosen_variant(path, {480, 640}), 1); // 480 x 600 does not fit 588
    forms.workarea = {480, 600};
    EXPECT_EQ(chosen_variant(path, {480, 640}), 2);
}

TEST_F(PropertiesVariants, ASmartphoneTakesOnlyItsOwnVariants)
{
    forms.smartphone = true;
    // Neither form has a Size, so the size cannot rule out either of them; Main is refused because
    // its Devices lack S.
    const String path = compile_and_write("phone.skin", "skin S\n"
                                                        "form Main\ninteger Tag 1\nstring Devices P\nend\n"
                                                        "form MainS\ninteger Tag 2\nstring Devices S\nend\n");
    EXPECT_EQ(chosen_variant(path), 2);
}

// Writes one skin that has a property of each type, together with the picture and language file it
// needs. The tests derived from it start from these files and build their own Properties.
class PropertiesGetters : public SkinTest {
protected:
    PropertiesGetters()
    {
        // The picture has to exist before a test loads the skin, as a picture that cannot be
        // loaded makes the whole skin invalid.
        root.write_file("skin/back.bmp", solid_bmp(16, 16, 10, 20, 30));
        // Each line pairs a text of the skin with its translation. "Goodbye" is left out on
        // purpose of a test for texts without one.
        root.write_file("english.lng", "Hello Bonjour\nOk D'accord\n");
        // Some names serve two types in the same form: Title is a string and a font, Back a colour
        // and a picture. That works because a name is looked up only in the table of the type
        // asked for.
        path = compile_and_write("getters.skin", "skin Getters\nresolution 240 320\n"
                                                 "form About\n"
                                                 "    integer Width 7\n"
                                                 "    point Offset -5 10\n"
                                                 "    string Title Hello\n"
                                                 "    string Plain Goodbye\n"
                                                 "    color Back 1 2 3 4\n"
                                                 "    font Title \"12 0 0 0 Tahoma\"\n"
                                                 "    string Pointer HAND\n"
                                                 "    string Odd hand\n"
                                                 "    picture Back 0 0 4 4 12 12 16 16 tile back\n"
                                                 "    control Ok Auto.Button\n"
                                                 "        integer Width 40\n"
                                                 "        string Caption Ok\n"
                                                 "        point Position 10 -20\n"
                                                 "    end\n"
                                                 "    control Logo\n"
                                                 "        picture Picture 1 2 3 4 5 6 7 8 stretch back\n"
                                                 "    end\n"
                                                 "end\n"
                                                 "kind Button\n"
                                                 "    integer Height 9\n"
                                                 "    color Text 250 251 252\n"
                                                 "end\n");
    }

    String path;
};

TEST_F(PropertiesGetters, ScaleTranslateOrGiveTheDefaultUnchanged)
{
    Properties properties;
    // 720 x 960 is three times the design resolution, so scaled values below are the file's
    // numbers times 3.
    properties.set_skin(path, u"\\english.lng", {720, 960});
    ASSERT_TRUE(properties.is_valid());
    ASSERT_EQ(properties.scale(), 3);
    EXPECT_EQ(properties.skin_name(), u"Getters");
    EXPECT_EQ(properties.language_path(), u"\\english.lng");

    // Integers.
    EXPECT_EQ(properties.get_form_integer(u"About", u"Width", 0), 7);
    // The plain getter gives the 7 of the file and the scaled one 7 x 3 = 21; for integers the
    // caller picks the getter, while points and picture corners come back scaled.
    EXPECT_EQ(properties.get_form_scaled_integer(u"About", u"Width", 0), 21);
    // The default comes back as passed, 7 and not 21, so a caller must give it in screen pixels
    // already.
    EXPECT_EQ(properties.get_form_scaled_integer(u"About", u"Missing", 7), 7);
    EXPECT_EQ(properties.get_integer(u"About", u"Ok", u"Width", 0), 40);
    EXPECT_EQ(properties.get_scaled_integer(u"About", u"Ok", u"Width", 0), 120);
    // With an empty form name the second argument names a kind instead of a control.
    EXPECT_EQ(properties.get_integer(u"", u"Button", u"Height", 0), 9);
    EXPECT_EQ(properties.get_integer(u"", u"", u"Height", 5), 5); // no kind named: the default
    // Integer properties are not points: the tables are per type.
    EXPECT_EQ(properties.get_form_point(u"About", u"Width", {1, 1}), (Point{1, 1}));

    // Points.
    EXPECT_EQ(properties.get_form_point(u"About", u"Offset", {}), (Point{-15, 30}));
    // Signs survive scaling: 10 -20 becomes 30 -60.
    EXPECT_EQ(properties.get_point(u"About", u"Ok", u"Position", {}), (Point{30, -60}));
    EXPECT_EQ(properties.get_point(u"About", u"Ok", u"Missing", {-5, 10}), (Point{-5, 10}));

    // Strings through the language table; defaults are never translated.
    EXPECT_EQ(properties.get_form_string(u"About", u"Title", u""), u"Bonjour");
    // A text the language table does not hold comes back unchanged.
    EXPECT_EQ(properties.get_form_string(u"About", u"Plain", u""), u"Goodbye");
    EXPECT_EQ(properties.get_form_string(u"About", u"Missing", u"Hello"), u"Hello");
    EXPECT_EQ(properties.get_string(u"About", u"Ok", u"Caption", u""), u"D'accord");
    EXPECT_EQ(properties.translate(u"Hello"), u"Bonjour");
    EXPECT_EQ(properties.translate(u"Other"), u"Other");
    // With two arguments, a text that has no translation gives the second one instead of itself.
    EXPECT_EQ(properties.translate(u"Other", u"fallback"), u"fallback");

    // Colours, fonts, cursors.
    EXPECT_EQ(properties.get_form_color(u"About", u"Back", {}), (Colour{1, 2, 3, 4}));
    // The file gives this colour three numbers; the fourth reads as 0.
    EXPECT_EQ(properties.get_color(u"", u"Button", u"Text", {}), (Colour{250, 251, 252, 0}));
    EXPECT_EQ(properties.get_color(u"", u"Button", u"Missing", {9, 9, 9, 9}), (Colour{9, 9, 9, 9}));
    String spec;
    EXPECT_TRUE(properties.get_form_font(u"About", u"Title", Font()).spec(spec));
    EXPECT_EQ(spec, u"12 0 0 0 Tahoma");
    // The font carries the scale separately, so its spec above still says 12.
    EXPECT_EQ(properties.get_form_font(u"About", u"Title", Font()).scale(), 3);
    EXPECT_FALSE(properties.get_form_font(u"About", u"Missing", Font()).spec(spec));
    // A cursor is stored as an ordinary string property whose text names a system cursor. Case
    // matters: "HAND" is found, "hand" is not.
    EXPECT_EQ(properties.get_form_cursor(u"About", u"Pointer", Cursor()).handle(), load_system_cursor(u"HAND"));
    EXPECT_FALSE(properties.get_form_cursor(u"About", u"Odd", Cursor()).is_set()); // names no cursor
    Cursor wait;
    ASSERT_TRUE(wait.parse(u"WAIT", u"WAIT" + 4));
    // The default also steps in when the property exists but names no cursor, not only when it is
    // missing.
    EXPECT_EQ(properties.get_form_cursor(u"About", u"Odd", wait).handle(), wait.handle());

    // Pictures: corners scaled, the stretch flag from the node.
    const Picture back = properties.get_form_picture(u"About", u"Back", Picture());
    EXPECT_EQ(back.a(), (Point{0, 0}));
    // Each corner is multiplied by 3: 4 4 gives 12 12, 12 12 gives 36 36, and 16 16 gives 48 48.
    EXPECT_EQ(back.b(), (Point{12, 12}));
    EXPECT_EQ(back.c(), (Point{36, 36}));
    EXPECT_EQ(back.d(), (Point{48, 48}));
    EXPECT_FALSE(back.stretch());
    // The getter hands out the image the skin already holds, so both share one rep and nothing is
    // loaded again.
    EXPECT_EQ(back.rep(), properties.impl().pictures()[0].rep());
    const Picture logo = properties.get_picture(u"About", u"Logo", u"Picture", Picture());
    EXPECT_EQ(logo.a(), (Point{3, 6}));
    EXPECT_EQ(logo.d(), (Point{21, 24}));
    // Logo uses the same image as Back, yet stretches it: corners and stretch flag belong to the
    // property, not to the image.
    EXPECT_TRUE(logo.stretch());
    // A missing picture gives the default, here an empty one without a rep. It is not an error, as
    // a missing control would be.
    EXPECT_EQ(properties.get_picture(u"About", u"Logo", u"Missing", Picture()).rep(), nullptr);

    // Child entries: only the controls the form creates itself.
    ASSERT_EQ(properties.child_count(u"About"), 1);
    // Logo names no kind, so it is not counted as a child, although its properties can be read as
    // above.
    EXPECT_EQ(properties.child(u"About", 0), (std::pair<String, String>(u"Ok", u"Auto.Button")));
    // An index equal to the count gives a pair of empty strings instead of ending the process.
    EXPECT_EQ(properties.child(u"About", 1), (std::pair<String, String>()));
}

TEST_F(PropertiesGetters, TheSameControlIsSearchedForOnce)
{
    Properties properties(path, {240, 320});
    PropertiesImpl& impl = properties.impl();
    properties.get_integer(u"About", u"Ok", u"Width", 0);
    // The counter only grows here, so the cost of a later lookup is the difference between two
    // readings. This first one includes the search for the form and the control.
    const long first = impl.compare_counter();
    properties.get_integer(u"About", u"Ok", u"Width", 0);
    const long second = impl.compare_counter() - first;
    // This lookup turns from Ok to the kind Button, so its cost is left out: the reading is taken
    // after it, and only the repeat is measured.
    properties.get_integer(u"", u"Button", u"Height", 0);
    const long third = impl.compare_counter();
    properties.get_integer(u"", u"Button", u"Height", 0);
    // One table of one node: one comparison once the control is cached.
    EXPECT_EQ(second, 1);
    // Ok and Button each hold a single integer, so searching the table of a control already at
    // hand takes one comparison.
    EXPECT_EQ(impl.compare_counter() - third, 1);
    EXPECT_GT(first, second);
    // Four getters were called, and each counts as one property asked for, repeated or not.
    EXPECT_EQ(impl.property_counter(), 4);
    EXPECT_EQ(impl.found_property_counter(), 0);
}

TEST_F(PropertiesGetters, LanguagesLoadAndSkinsSwap)
{
    root.write_file("french.lng", "Hello Salut\n");
    Properties properties(path, {240, 320});
    // No language is loaded yet, so the text of the skin itself comes back.
    EXPECT_EQ(properties.get_form_string(u"About", u"Title", u""), u"Hello");
    EXPECT_FALSE(properties.load_language(u"\\missing.lng"));
    EXPECT_TRUE(properties.load_language(u"\\french.lng"));
    EXPECT_EQ(properties.get_form_string(u"About", u"Title", u""), u"Salut");
    // A failed load must leave texts and path alone; clearing the table before reading the file
    // would lose "Salut".
    EXPECT_FALSE(properties.load_language(u"\\missing.lng"));
    EXPECT_EQ(properties.get_form_string(u"About", u"Title", u""), u"Salut"); // the old texts stay
    EXPECT_EQ(properties.language_path(), u"\\french.lng");

    Properties other;
    // The swap exchanges skin and language together: the loaded object becomes empty, and the
    // other one answers with the French text.
    properties.swap(other);
    EXPECT_FALSE(properties.is_valid());
    EXPECT_TRUE(other.is_valid());
    EXPECT_EQ(other.translate(u"Hello"), u"Salut");
    EXPECT_EQ(other.skin_path(), path);

    // A language file that cannot be read gives an empty table with its path.
    other.set_skin(path, u"English", {240, 320});
    EXPECT_EQ(other.language_path(), u"English");
    // Unlike load_language, set_skin does not keep the old table on failure: "Salut" is gone and
    // the text stands for itself, while the path still says what was asked for.
    EXPECT_EQ(other.translate(u"Hello"), u"Hello");
}

TEST_F(PropertiesGetters, RefreshReachesEveryLiveFormOfThisObject)
{
    Properties properties(path, {240, 320});
    // Uses the same skin file as the first object. A form belongs to a Properties object and not
    // to a path, so this one's form must not be refreshed.
    Properties other(path, {240, 320});
    int refreshed = 0;
    // The second form deletes itself while it refreshes: the registry's
    // size is read again, so the form after it is still reached.
    forms.forms = {
        {&properties, [&] { ++refreshed; }},
        {&properties, [&] { forms.forms.erase(forms.forms.begin() + 1); }},
        {&other, nullptr},
        {&properties, [&] { ++refreshed; }},
    };
    // Loading a skin refreshes the forms as well. Once the second form has erased itself, the last
    // one moves from position 3 to 2, and that is the position recorded.
    properties.load_skin(path, {240, 320});
    EXPECT_EQ(forms.refreshed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(refreshed, 2);
    forms.refreshed.clear();
    properties.refresh_skin();
    // Position 1 now holds the form of the other object and is passed over.
    EXPECT_EQ(forms.refreshed, (std::vector<int>{0, 2}));
    EXPECT_EQ(properties.impl().compare_counter(), 0);
}

// Built on the logging fixture instead of the skin one, so the test has to write its skin and set
// up a forms layer itself.
class PropertiesReportsLog : public LoggingTest {};

TEST_F(PropertiesReportsLog, RefreshLogsItsCounters)
{
    // The switch comes first, because the lines wanted are written while the skin loads.
    set_log_switch(1);
    root.write_file("skin/s.skin", as_string(compile_skin("skin S\nform F\nend\n")));
    TestFormsLayer layer;
    Properties properties;
    // load_skin and not the constructor is used, since it refreshes the skin and the refresh
    // writes the report.
    properties.load_skin(u"\\skin\\s.skin", {240, 320});
    // The log has to be flushed before its file is read back, or the last lines could still be in
    // memory.
    get_log().flush();
    const String log = log_file_text();
    // These are also the sizes nodes have in the file: in the golden skin one integer node fills
    // 900 to 908, one point node 810 to 816 and one picture node 820 to 840. A change to a node
    // type shows up here.
    EXPECT_NE(log.find(u"sizeof(IntegerNode)=8\nIntegerNode::Size=8\nsizeof(PointNode)=6\n"), String::npos);
    EXPECT_NE(log.find(u"PictureNode::Size=20\n"), String::npos);
    EXPECT_NE(log.find(u"Properties::refresh_skin() \\skin\\s.skin\nelapsed="), String::npos);
    // Nothing has been looked up yet, so the counters are zero.
    EXPECT_NE(log.find(u"CompareCounter=0\nPropertyCounter=0\nFoundPropertyCounter=0\n"), String::npos);
}

using PropertiesDeathTest = PropertiesGetters;

TEST_F(PropertiesDeathTest, AMissingSkinFormControlOrKindIsFatal)
{
    // In this style the child process runs the test again from its start, fixture included,
    // instead of going on from a fork in the middle of it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Building the object from a missing file is not fatal; the first getter is. Callers are
    // expected to ask check_version or is_valid before that.
    const Properties invalid(u"\\skin\\none.skin", {240, 320});
    EXPECT_EXIT(invalid.get_form_integer(u"About", u"Width", 0), testing::ExitedWithCode(1),
                "Skin file \\{\\\\skin\\\\none.skin\\} was invalid, but no check_version performed @ report_no_skin");
    const Properties properties(path, {240, 320});
    // A missing property gives the default, but a missing control, kind or form ends the process
    // with code 1.
    EXPECT_EXIT(properties.get_integer(u"About", u"Cancel", u"Width", 0), testing::ExitedWithCode(1),
                "form \\{About\\} has no control \\{Cancel\\} @ report_no_control");
    EXPECT_EXIT(properties.get_integer(u"", u"Slider", u"Width", 0), testing::ExitedWithCode(1),
                "has no kind \\{Slider\\} @ report_no_form");
    // In the list a minus marks a form whose name does not begin with the one asked for, a plus
    // one that was judged as a variant.
    EXPECT_EXIT(properties.child_count(u"Help"), testing::ExitedWithCode(1),
                "has no form \\{Help\\} for workarea_size=240 268. list of all forms:\n"
                "-About\n @ report_no_form");
    // A form without a fitting variant lists every form and how it was judged.
    const String variants = compile_and_write("tall.skin", "skin S\nform Main\npoint Size 240 300\nend\n"
                                                           "form Help\nend\nform MainS\nstring Devices S\nend\n");
    const Properties tall(variants, {240, 320});
    // Main suits the device but is 300 high in a work area of 268. MainS has no size to stop it
    // but serves only S. Help does not match by name. The plus signs are escaped because the
    // pattern is a regular expression.
    EXPECT_EXIT(tall.get_form_integer(u"Main", u"Width", 0), testing::ExitedWithCode(1),
                "list of all forms:\n"
                "\\+Main Size=240 300 Devices= good_for_device\n"
                "-Help\n"
                "\\+MainS Size=0 0 Devices=S\n @ report_no_form");
}

} // namespace
