// Loading a skin: where its bytes come from, what makes it invalid, the
// scale chosen for the screen, and the pictures and fonts it names.
#include "skin/tests/skin_test_world.h"

#include "skin/properties.h"
#include "skin/properties_impl.h"
#include "skin/skin_header_file.h"

#include "runtime/zip_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Names device P and one design resolution that a 240 x 320 screen meets exactly at scale 1, so
// where the tests load it on that screen a refusal comes from the bytes and not from the match.
constexpr const char* plain_skin = "skin Plain\ndevices P\nresolution 240 320\nform F\nend\n";

using PropertiesLoading = SkinTest;

TEST_F(PropertiesLoading, ReadsAPlainFileOrTheFirstSkinEntryOfAnArchive)
{
    const SkinBytes skin = compile_skin(plain_skin);
    write_skin("dialogs.skin", skin);
    // The readme goes into the archive ahead of the skin, so taking simply the first entry would
    // fail. The skin's extension is in capitals, so it has to be recognised without regard to
    // case.
    root.write_file("skin/packing/readme.txt", "not a skin");
    root.write_file("skin/packing/Dialogs.SKIN", as_string(skin));
    {
        // The writer's life ends with its block, before any case below opens the archive.
        ZipWriter writer(u"\\skin\\dialogs.zip");
        writer.add_file(u"\\skin\\packing\\readme.txt");
        writer.add_file(u"\\skin\\packing\\Dialogs.SKIN");
    }
    {
        ZipWriter writer(u"\\skin\\other.zip");
        writer.add_file(u"\\skin\\packing\\readme.txt");
    }
    struct Case {
        const char16_t* path;
        bool valid;
    };
    const Case cases[] = {
        {u"\\skin\\dialogs.skin", true},
        {u"\\skin\\dialogs.zip", true}, // from the entry in capitals
        {u"\\skin\\other.zip", false},  // no skin entry: the archive itself fails the magic
        {u"\\skin\\missing.skin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)).c_str());
        const PropertiesImpl impl(c.path, {240, 320});
        EXPECT_EQ(impl.is_valid(), c.valid);
        EXPECT_EQ(impl.skin_path(), c.path);
        // A file that does not load gives an empty name here, not an error.
        EXPECT_EQ(Properties::read_skin_name(c.path), c.valid ? u"Plain" : u"");
        // Name and screen both suit the skin, so this answer turns on the bytes alone and has to
        // equal that of loading.
        EXPECT_EQ(Properties::check_version(c.path, u"Plain", {240, 320}), c.valid);
    }
}

TEST_F(PropertiesLoading, RefusesShortDamagedAndOversizedFiles)
{
    SkinBytes skin = compile_skin(plain_skin);
    const String whole = write_skin("whole.skin", skin);
    // One byte less than the 540-byte header, so not even the header is whole.
    const String short_header = write_skin("short.skin", SkinBytes(skin.begin(), skin.begin() + 539));
    SkinBytes damaged = skin;
    put_le(damaged, 72, static_cast<std::uint32_t>(damaged.size()), 4); // forms root past the end
    const String damaged_path = write_skin("damaged.skin", damaged);
    SkinBytes oversized = skin;
    // The growth adds zeros behind an intact skin and ends one byte over 16 MiB, so nothing but
    // the added length can cause the refusal.
    oversized.resize(16 * 1024 * 1024 + 1);
    const String oversized_path = write_skin("oversized.skin", oversized);

    // The unchanged bytes must load first; otherwise the refusals below would prove nothing about
    // the changes made to the copies.
    EXPECT_TRUE(PropertiesImpl(whole, {240, 320}).is_valid());
    for (const String& path : {short_header, damaged_path, oversized_path}) {
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        const PropertiesImpl impl(path, {240, 320});
        EXPECT_FALSE(impl.is_valid());
        // A refused file leaves no header behind, so is_valid() has to be asked before header() is
        // read through.
        EXPECT_EQ(impl.header(), nullptr);
        // The header alone says nothing of the damage; the whole-file
        // check does, so check_version refuses what loading refuses.
        EXPECT_FALSE(Properties::check_version(path, String(), {240, 320}));
    }
    // The name can be read from a file that loading refuses, so a name from read_skin_name is no
    // proof that the skin will load.
    EXPECT_EQ(Properties::read_skin_name(damaged_path), u"Plain");
    EXPECT_EQ(SkinHeaderFile(short_header).header(), nullptr);
}

TEST_F(PropertiesLoading, AnEmptySkinIsInvalid)
{
    const PropertiesImpl impl;
    EXPECT_FALSE(impl.is_valid());
    // The scale of an empty object is 1 and not 0, so a value multiplied by it stays as it is.
    EXPECT_EQ(impl.scale(), 1);
    EXPECT_TRUE(impl.pictures().empty());
    EXPECT_TRUE(impl.fonts().empty());
    const Properties properties;
    EXPECT_FALSE(properties.is_valid());
    EXPECT_EQ(properties.skin_name(), u"");
    // An empty name and a 0 x 0 screen put no condition on a loaded skin, yet without a skin the
    // answer is still no.
    EXPECT_FALSE(properties.check_version(String(), {0, 0}));
}

// The cost of a fit is the unused width times the screen's height, plus the unused height; the
// lowest cost wins. For 240 320 on 1000 x 1300, scale 4 gives 960 x 1280 and costs 40 x 1300 + 20
// = 52020, scale 3 costs 280 x 1300 + 340 = 364340, and scale 5 is too wide. When nothing fits,
// the scale is 1.
TEST_F(PropertiesLoading, ChoosesTheScaleThatWastesLeastOfTheScreen)
{
    struct Case {
        const char* resolutions;
        Point screen;
        int scale;
    };
    const Case cases[] = {
        {"resolution 240 320\n", {480, 640}, 2},
        {"resolution 240 300\n", {480, 640}, 2}, // cost 0 x 640 + 40
        {"resolution 240 320\n", {320, 240}, 1}, // too tall at any scale
        {"resolution 240 320\n", {0, 0}, 1},
        {"resolution 240 320\n", {240, 320}, 1},
        {"resolution 240 320\n", {720, 960}, 3},
        {"resolution 240 320\n", {1000, 1300}, 4},
        {"resolution 480 640\nresolution 240 320\n", {480, 640}, 1}, // exact at scale 1 first
        {"resolution 100 150\nresolution 200 300\n", {400, 600}, 2}, // exact: 200 300 at 2 before 100 150 at 4
        {"resolution 100 150\nresolution 200 300\n", {410, 600}, 2}, // equal waste at 2 and 4: the smaller scale
        {"resolution 230 320\nresolution 110 150\n", {480, 640}, 2}, // 12800 at 2 beats 25640 at 4
        {"", {480, 640}, 1},                                         // no design resolutions
        {"resolution 2147483647 2147483647\n", {480, 640}, 1},       // no overflow, no fit
    };
    // Gives each case a file of its own, so no case reads the skin of another.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resolutions) + " on " + std::to_string(c.screen.x) + "x" +
                     std::to_string(c.screen.y));
        const String path =
            compile_and_write("scale" + std::to_string(index++) + ".skin", std::string("skin S\n") + c.resolutions);
        const PropertiesImpl impl(path, c.screen);
        // These skins have no forms, and some have no resolution that fits the screen; neither
        // makes a skin invalid. Only matching, tested below, refuses a poor fit.
        ASSERT_TRUE(impl.is_valid());
        EXPECT_EQ(impl.scale(), c.scale);
    }
}

// Matching is stricter than the choice of scale: a design resolution times a whole number must hit
// the screen exactly. 240 320 doubled is 480 x 640, which serves that screen but not 480 x 600. An
// empty name accepts any skin, and a 0 x 0 screen skips the resolutions and leaves the design at 0
// 0.
TEST_F(PropertiesLoading, MatchesSkinsToDeviceNameAndScreen)
{
    struct Case {
        const char* header;
        bool smartphone;
        const char16_t* name;
        Point screen;
        bool match;
        int scale;
        Point design;
    };
    const Case cases[] = {
        {"skin A\nresolution 240 320\n", false, u"", {480, 640}, true, 2, {240, 320}},
        {"skin A\nresolution 240 320\n", false, u"A", {240, 320}, true, 1, {240, 320}},
        {"skin A\nresolution 240 320\n", false, u"B", {240, 320}, false, 1, {0, 0}},
        {"skin A\nresolution 240 320\n", false, u"", {480, 600}, false, 1, {0, 0}}, // no exact fit
        {"skin A\nresolution 240 320\n", false, u"", {0, 0}, true, 1, {0, 0}},
        {"skin A\n", false, u"", {480, 600}, true, 1, {0, 0}}, // no table: fits anything
        {"skin A\ndevices S\n", false, u"", {0, 0}, false, 1, {0, 0}},
        {"skin A\ndevices S\n", true, u"", {0, 0}, true, 1, {0, 0}},
        {"skin A\ndevices PS\n", false, u"", {0, 0}, true, 1, {0, 0}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The kind of device is no argument of match_resolution; it comes from the forms layer, so
        // it has to be set before the match is asked for.
        forms.smartphone = c.smartphone;
        const String path = compile_and_write("match" + std::to_string(index++) + ".skin", c.header);
        const SkinHeaderFile header(path);
        ASSERT_NE(header.header(), nullptr);
        // Scale 0 and design -1 -1 are answers no case expects, so an output left unwritten on a
        // match would show.
        int scale = 0;
        Point design{-1, -1};
        EXPECT_EQ(PropertiesImpl::match_resolution(header.header(), c.name, c.screen, scale, design), c.match);
        // After a refusal the two outputs are not looked at; the scale and design in those rows
        // only fill the table.
        if (c.match) {
            EXPECT_EQ(scale, c.scale);
            EXPECT_EQ(design, c.design);
        }
        EXPECT_EQ(Properties::check_version(path, c.name, c.screen), c.match);
        // The object is built even where the skin does not match, since loading does not ask for a
        // match; the member check then has to give the static one's answer.
        const Properties properties(path, c.screen);
        EXPECT_EQ(properties.check_version(c.name, c.screen), c.match);
    }
    Point design;
    // The counter is no longer needed and serves as a place for the scale. Without a header the
    // answer is no, even for an empty name and a 0 x 0 screen.
    EXPECT_FALSE(PropertiesImpl::match_resolution(nullptr, String(), {0, 0}, index, design));
}

TEST_F(PropertiesLoading, LoadsPicturesAndFontsAtTheChosenScale)
{
    // The skin names the picture as plain "back"; it is found as back.bmp in the skin's own
    // folder.
    root.write_file("skin/back.bmp", solid_bmp(16, 16, 10, 20, 30));
    const String path = compile_and_write("pictures.skin", "skin S\nresolution 240 320\n"
                                                           "form F\n"
                                                           "picture Back 0 0 4 4 12 12 16 16 stretch back\n"
                                                           "font Title \"14 1 0 0 Tahoma\"\n"
                                                           "font Body \"not a font spec\"\n"
                                                           "end\n");
    const PropertiesImpl impl(path, {480, 640});
    ASSERT_TRUE(impl.is_valid());
    ASSERT_EQ(impl.pictures().size(), 1u);
    EXPECT_TRUE(impl.pictures()[0].is_ok());
    // 480 x 640 is twice the design resolution, and the chosen scale is handed on to each picture
    // and font.
    EXPECT_EQ(impl.pictures()[0].scale(), 2);
    ASSERT_EQ(impl.fonts().size(), 2u);
    String spec;
    ASSERT_TRUE(impl.fonts()[0].spec(spec));
    // The spec stays as written, with 14 and not 28; the scale is kept beside it.
    EXPECT_EQ(spec, u"14 1 0 0 Tahoma");
    EXPECT_EQ(impl.fonts()[0].scale(), 2);
    EXPECT_TRUE(impl.fonts()[0].is_valid());
    // A font that cannot be made leaves the skin valid.
    ASSERT_TRUE(impl.fonts()[1].spec(spec));
    // The text is kept even where no font can be made from it, so it can still be read back.
    EXPECT_EQ(spec, u"not a font spec");
}

TEST_F(PropertiesLoading, APictureThatDoesNotLoadMakesTheSkinInvalid)
{
    // Only the first of the two pictures named below gets a file.
    root.write_file("skin/first.bmp", solid_bmp(4, 4, 1, 2, 3));
    const String path = compile_and_write("missing.skin", "skin S\nform F\n"
                                                          "picture A 0 0 0 0 4 4 4 4 tile first\n"
                                                          "picture B 0 0 0 0 4 4 4 4 tile absent\n"
                                                          "font Title \"14 1 0 0 Tahoma\"\n"
                                                          "end\n");
    const PropertiesImpl impl(path, {240, 320});
    EXPECT_FALSE(impl.is_valid());
    EXPECT_EQ(impl.pictures().size(), 2u); // the ones tried stay
    // Pictures are loaded before fonts and a failed picture ends the loading, so the list stays
    // empty although Title has a usable spec.
    EXPECT_TRUE(impl.fonts().empty());
}

} // namespace
