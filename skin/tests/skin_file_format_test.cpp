// The binary skin file as the compiler writes it and the loader's checks
// read it: the golden skin byte by byte, the compiler's refusals, and the
// faults the whole-file check finds.
#include "skin/tests/skin_test_files.h"

#include "skin/skin_file_check.h"
#include "skin/skin_header.h"

#include <gtest/gtest.h>

namespace {

// Offsets of the golden skin (skin/tests/data/golden.skin.txt), worked out
// by hand from the layout the compiler's README describes:
//   540 picture list "back" (10 bytes), 550 font list "12 1 0 0 Tahoma" (32)
//   582 pool: About 582, Size 594, Title 604, Background 616, Ok 638,
//       Auto.Button 644, Width 668, Text 680, Button 690, Cursor 704,
//       HAND 718, Font 728; it ends at 738
//   738 form About (68 + one child entry), its tables 810..840
//   840 control Ok (60), tables 900..914
//   914 kind Button (60), tables 974..986
TEST(GoldenSkin, HoldsEveryFieldWhereTheFormatPutsIt)
{
    const SkinBytes skin = golden_skin_bytes();
    // The offsets below are fixed numbers, so the test stops here if the size is wrong instead of
    // reading past the end.
    ASSERT_EQ(skin.size(), 986u);

    // Header.
    EXPECT_EQ(get_le(skin, 0, 2), 0x0421u);
    EXPECT_EQ(get_le(skin, 2, 2), 0x043Au);
    EXPECT_EQ(get_le(skin, 4, 2), 0x0438u);
    EXPECT_EQ(get_le(skin, 6, 2), 0x043Du);
    EXPECT_EQ(text_at(skin, 8), u"Golden");
    // The name field runs from 8 to 72, which is 32 units. The units behind the name must be zero,
    // because the header check refuses anything after the terminating NUL.
    for (int at = 8 + 2 * 6; at < 72; ++at)
        EXPECT_EQ(skin[at], 0) << at;
    EXPECT_EQ(get_le(skin, 72, 4), 738u); // forms root
    EXPECT_EQ(get_le(skin, 76, 4), 914u); // kinds root
    EXPECT_EQ(get_le(skin, 80, 4), 1u);   // pictures
    EXPECT_EQ(get_le(skin, 84, 4), 1u);   // fonts
    // The string area starts directly behind the 540-byte header.
    EXPECT_EQ(get_le(skin, 88, 4), 540u); // string area
    // Each design resolution takes 12 bytes: width, height and a third number that is 0 in the
    // first entry. The second entry therefore starts at 104.
    EXPECT_EQ(get_le(skin, 92, 4), 240u);
    EXPECT_EQ(get_le(skin, 96, 4), 320u);
    EXPECT_EQ(get_le(skin, 100, 4), 0u);
    EXPECT_EQ(get_le(skin, 104, 4), 480u);
    EXPECT_EQ(get_le(skin, 108, 4), 640u);
    for (int at = 116; at < 476; ++at)
        EXPECT_EQ(skin[at], 0) << at;
    EXPECT_EQ(text_at(skin, 476), u"PS");

    // String area and pool.
    EXPECT_EQ(text_at(skin, 540), u"back");
    EXPECT_EQ(text_at(skin, 550), u"12 1 0 0 Tahoma");
    // The offsets follow from the lengths: "About" has five letters and a NUL, 12 bytes, so "Size"
    // starts at 582 + 12 = 594.
    const std::pair<int, std::u16string> pool[] = {
        {582, u"About"}, {594, u"Size"}, {604, u"Title"},  {616, u"Background"}, {638, u"Ok"},   {644, u"Auto.Button"},
        {668, u"Width"}, {680, u"Text"}, {690, u"Button"}, {704, u"Cursor"},     {718, u"HAND"}, {728, u"Font"},
    };
    for (const auto& [at, text] : pool)
        EXPECT_EQ(text_at(skin, at), text) << at;

    // Form About: no siblings, its name, tables, controls root, one child.
    const std::uint32_t about[] = {0, 0, 582, 810, 810, 810, 816, 816, 820, 820, 840, 840, 840, 840, 840, 840, 1};
    // After the two sibling links and the name come six pairs of begin and end, for integers,
    // points, strings, pictures, colours and fonts. Equal numbers mean an empty table: 810, 810
    // says no integers, 810, 816 one point node of 6 bytes. The last two fields are the controls
    // root and the number of child entries.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(get_le(skin, 738 + 4 * i, 4), about[i]) << "About field at " << 4 * i;
    // The child entries follow the 68 fixed bytes, at 738 + 68 = 806, and take 4 bytes each.
    EXPECT_EQ(get_le(skin, 806, 2), 638u); // child entry: "Ok"
    EXPECT_EQ(get_le(skin, 808, 2), 644u); //   of kind "Auto.Button"
    // Its nodes: Size 240 268; Title -> "About"; Background's corners,
    // picture 0, stretched.
    EXPECT_EQ(get_le(skin, 810, 2), 594u);
    EXPECT_EQ(get_le(skin, 812, 2), 240u);
    EXPECT_EQ(get_le(skin, 814, 2), 268u);
    EXPECT_EQ(get_le(skin, 816, 2), 604u);
    // The title's value is the offset of the form's own name, since equal texts are stored once in
    // the pool.
    EXPECT_EQ(get_le(skin, 818, 2), 582u);
    EXPECT_EQ(get_le(skin, 820, 2), 616u);
    const std::uint32_t corners[] = {0, 0, 4, 4, 12, 12, 16, 16};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(get_le(skin, 822 + 2 * i, 2), corners[i]);
    // The picture index is a single byte, which is why a skin cannot name more than 256 pictures.
    EXPECT_EQ(skin[838], 0);
    EXPECT_EQ(skin[839], 1);

    // Control Ok: Width 40, Text (255, 128, 0, 7).
    const std::uint32_t ok[] = {0, 0, 638, 900, 908, 908, 908, 908, 908, 908, 908, 908, 914, 914, 914};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(get_le(skin, 840 + 4 * i, 4), ok[i]) << "Ok field at " << 4 * i;
    EXPECT_EQ(get_le(skin, 900, 2), 668u);
    // The value sits 4 bytes into the node, not directly behind the 2-byte name, so an integer
    // node takes 8 bytes.
    EXPECT_EQ(get_le(skin, 904, 4), 40u);
    EXPECT_EQ(get_le(skin, 908, 2), 680u);
    // The number is stored low byte first, so the bytes are FF 80 00 07, which are the four parts
    // 255, 128, 0 and 7 in their order.
    EXPECT_EQ(get_le(skin, 910, 4), 0x070080FFu);

    // Kind Button: Cursor -> "HAND", Font -> font 0.
    const std::uint32_t button[] = {0, 0, 690, 974, 974, 974, 974, 974, 978, 978, 978, 978, 978, 978, 986};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(get_le(skin, 914 + 4 * i, 4), button[i]) << "Button field at " << 4 * i;
    EXPECT_EQ(get_le(skin, 974, 2), 704u);
    EXPECT_EQ(get_le(skin, 976, 2), 718u);
    EXPECT_EQ(get_le(skin, 978, 2), 728u);
    // A font index takes four bytes at offset 4 of its node, unlike the single byte of a picture.
    EXPECT_EQ(get_le(skin, 982, 4), 0u);

    EXPECT_TRUE(is_valid_skin_header(skin.data(), static_cast<int>(skin.size())));
    // An empty string means that no fault was found.
    EXPECT_EQ(find_skin_file_fault(skin.data(), static_cast<int>(skin.size())), u"");
}

TEST(SkinCompiler, LaysTreesOutBalancedInTheReadersOrder)
{
    // Names that a byte-wise or case-blind order would sort otherwise:
    // "B" < "a" < "ab" < "b" < U+00E9 as UTF-16 units.
    const SkinBytes skin = compile_skin("skin S\n"
                                        "kind b\nend\nkind ab\nend\nkind \u00e9\nend\nkind B\nend\nkind a\nend\n");
    ASSERT_FALSE(skin.empty());
    // A record's name offset is its third field, 8 bytes in, behind the left and right links.
    auto name = [&](std::uint32_t record) { return text_at(skin, get_le(skin, record + 8, 4)); };
    const std::uint32_t root = get_le(skin, 76, 4);
    EXPECT_EQ(name(root), u"ab");
    const std::uint32_t left = get_le(skin, root, 4);
    const std::uint32_t right = get_le(skin, root + 4, 4);
    EXPECT_EQ(name(left), u"a");
    EXPECT_EQ(name(get_le(skin, left, 4)), u"B");
    EXPECT_EQ(name(right), u"\u00e9");
    EXPECT_EQ(name(get_le(skin, right, 4)), u"b");
    // The checker has to accept the order the compiler chose, or the loader would refuse the
    // compiler's own output.
    EXPECT_EQ(find_skin_file_fault(skin.data(), static_cast<int>(skin.size())), u"");
}

TEST(SkinCompiler, RefusesABadDescriptionWithItsLine)
{
    struct Case {
        const char* description;
        int line;
        const char* message;
    };
    // Several cases sit just past a limit: 2147483648 is one more than a signed 32-bit integer
    // holds, 256 one more than a colour byte. 40000 is beyond the 32767 of a signed 16-bit
    // coordinate, and a name of 32 letters leaves no room for the NUL in its 32 units.
    const Case cases[] = {
        {"form A\n", 1, "without its \"end\""},
        {"skin S\nform A\n  integer X 1\nend\nend\n", 5, "\"end\" without"},
        {"skin S\nform A\ninteger X 2147483648\nend\n", 3, "outside"},
        {"skin S\nform A\npoint P 1 40000\nend\n", 3, "outside"},
        {"skin S\nform A\ncolor C 256 0 0\nend\n", 3, "outside"},
        {"skin S\nform A\npicture P 0 0 0 0 1 1 1 1 wrap img\nend\n", 3, "\"stretch\" or \"tile\""},
        {"skin S\nform A\nstring T \"open\nend\n", 3, "closing quote"},
        {"skin S\nform A\nstring T \"\\q\"\nend\n", 3, "unknown escape"},
        {"skin S\nform A\nsize 1 2\nend\n", 3, "unknown property type"},
        {"skin S\nkind K\ncontrol C\nend\nend\n", 3, "only in a form"},
        {"skin nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n", 1, "longer than 31"},
        {"skin S\nresolution 0 320\n", 2, "outside"},
        {"skin S\nform \"\"\nend\n", 2, "cannot be empty"},
        {"skin S\nform A\nstring T \"\xC3\"\nend\n", 3, "not UTF-8"},
        {"devices P\n", 1, "names no skin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        auto parsed = parse_skin_description(c.description);
        // Null means the description was accepted, so the test stops before it reads an error that
        // is not there.
        const auto* error = std::get_if<SkinDescriptionError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
}

// These descriptions are well formed and pass the parser; only the writer can tell that they do
// not fit the file.
TEST(SkinCompiler, RefusesWhatTheFileCannotHold)
{
    struct Case {
        std::string description;
        const char* message;
    };
    // 257 pictures with different image names need an index of 256, one more than a byte holds.
    std::string many_pictures = "skin S\nform A\n";
    for (int i = 0; i < 257; ++i)
        many_pictures += "picture P" + std::to_string(i) + " 0 0 0 0 1 1 1 1 tile img" + std::to_string(i) + "\n";
    many_pictures += "end\n";
    // The texts together take 70400 bytes, past the 65535 a 16-bit offset can reach. The letters
    // repeat after 26 texts, so the number at the end is needed to keep the texts different; equal
    // ones would share one place in the pool.
    std::string long_texts = "skin S\nform A\n";
    for (int i = 0; i < 70; ++i)
        long_texts += "string T" + std::to_string(i) + " \"" + std::string(500, static_cast<char>('a' + i % 26)) +
                      std::to_string(i) + "\"\n";
    long_texts += "end\n";
    const Case cases[] = {
        {"skin S\nform A\nend\nform A\nend\n", "form A is given twice"},
        {"skin S\nform A\ncontrol C\nend\ncontrol C\nend\nend\n", "control C is given twice"},
        {"skin S\nkind K\ninteger X 1\ninteger X 2\nend\n", "integer property X twice"},
        {"skin S\nform " + std::string(257, 'n') + "\nend\n", "longer than 256"},
        {many_pictures, "more than 256 pictures"},
        {long_texts, "16-bit offsets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto parsed = parse_skin_description(c.description);
        // Parsing has to succeed first, which ties the refusal below to the writer.
        ASSERT_TRUE(std::holds_alternative<SkinDescription>(parsed));
        auto written = write_skin_file(std::get<SkinDescription>(parsed));
        const auto* error = std::get_if<std::string>(&written);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST(SkinHeader, ChecksSizeTextFieldsAndMagic)
{
    const SkinBytes golden = golden_skin_bytes();
    ASSERT_GE(golden.size(), 540u);
    // Only the header is kept. The two roots and two counts are then set to zero, because the
    // records and names they speak of have been cut off.
    SkinBytes minimal(golden.begin(), golden.begin() + 540);
    put_le(minimal, 72, 0, 4);
    put_le(minimal, 76, 0, 4);
    put_le(minimal, 80, 0, 4);
    put_le(minimal, 84, 0, 4);
    struct Case {
        const char* what;
        int size;
        std::size_t at; // a unit to change, or 0
        std::uint16_t unit;
        bool valid;
    };
    const Case cases[] = {
        {"a header with zero counts", 540, 0, 0, true},
        {"one byte short", 539, 0, 0, false},
        {"a name field without NUL", 540, 8 + 2 * 6, u'x', false}, // filled below
        {"a unit after the name's NUL", 540, 8 + 2 * 20, u'x', false},
        {"a unit after the devices' NUL", 540, 476 + 2 * 31, 1, false},
        {"the last name unit a NUL after 31 units", 540, 8 + 2 * 30, u'x', true},
        {"bad magic", 540, 6, 0x043C, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinBytes bytes = minimal;
        // Zero stands for no change, so a case cannot aim at the first unit of the file.
        if (c.at != 0)
            put_le(bytes, c.at, c.unit, 2);
        if (std::string(c.what) == "a name field without NUL" ||
            std::string(c.what) == "the last name unit a NUL after 31 units") {
            // Filling all 32 units leaves no NUL and is refused. Filling 31 leaves the last unit
            // zero, which is the longest name the field can hold.
            const int units = std::string(c.what) == "a name field without NUL" ? 32 : 31;
            for (int i = 0; i < units; ++i)
                put_le(bytes, 8 + 2 * i, u'n', 2);
        }
        const bool valid = is_valid_skin_header(bytes.data(), c.size);
        EXPECT_EQ(valid, c.valid);
        if (valid) {
            // A bare header also passes the whole-file check: a skin without forms, kinds,
            // pictures or fonts is a legal file.
            EXPECT_EQ(find_skin_file_fault(bytes.data(), c.size), u"");
        }
    }
}

// Single damaged fields of the golden skin, each caught by the check.
TEST(SkinFileCheck, FindsEachKindOfDamage)
{
    struct Case {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
        // The width of the damaged field in bytes; writing more would also change its neighbour.
        int octets;
    };
    // Some values would slip past careless arithmetic. 0xFFFFFFF0 plus a record's 60 bytes wraps
    // to 44 in 32 bits, and 0x40000000 child entries of 4 bytes wrap to 0. The end 990 makes a
    // table of 180 bytes, exactly 30 point nodes, so only the comparison with the file's size
    // refuses it. At 985 a single byte is left, too little for one text unit.
    const Case cases[] = {
        {"a record lies outside the file", 72, 986 - 60, 4},
        {"a record lies outside the file", 76, 0xFFFFFFF0u, 4},
        {"a record is reached twice", 914 + 4, 914, 4},         // Button's right child is Button
        {"a record is reached twice", 738 + 60, 914, 4},        // About's controls are the kind Button
        {"a record's name is not terminated", 738 + 8, 985, 4}, // the name runs into the file's end
        {"a node table is not whole", 738 + 20, 811, 4},        // half a point node
        {"a node table is not whole", 738 + 24, 990, 4},        // past the end
        {"a node table is not whole", 738 + 28, 821, 4},        // begin after end
        {"a form's child entries run out", 738 + 64, 0x40000000, 4},
        {"the picture and font names run out", 80, 200, 4},
        {"the picture and font names run out", 88, 986, 4},
        {"a picture index is outside", 838, 1, 1},
        {"a font index is outside", 982, 1, 4},
        {"a font index is outside", 982, 0xFFFFFFFF, 4},
        {"a node's name is not terminated", 810, 985, 2},
        {"a string value is not terminated", 818, 985, 2},
        {"a child entry's texts are not terminated", 808, 985, 2},
        {"node tables or child entries overlap", 840 + 44, 810, 4}, // Ok's colours over About's points
    };
    const SkinBytes golden = golden_skin_bytes();
    // All offsets above belong to this size; another golden file would put the damage in the wrong
    // fields.
    ASSERT_EQ(golden.size(), 986u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " at " + std::to_string(c.at));
        SkinBytes bytes = golden;
        put_le(bytes, c.at, c.value, c.octets);
        // The overlap needs both ends moved. With the begin alone at 810, the table would run to
        // 914, and 104 bytes are no whole number of 6-byte nodes, so another fault would be found.
        // From 810 to 816 it is one whole colour node lying on the point node.
        if (std::string(c.fault).find("overlap") != std::string::npos)
            put_le(bytes, 840 + 48, 816, 4);
        const String fault = find_skin_file_fault(bytes.data(), static_cast<int>(bytes.size()));
        // Looks for the expected words inside the message, so the message may say more. The text
        // is widened unit by unit, which works because it is plain ASCII.
        EXPECT_NE(fault.find(String(c.fault, c.fault + std::char_traits<char>::length(c.fault))), String::npos)
            << std::string(fault.begin(), fault.end());
    }
}

TEST(SkinFileCheck, FindsTreesAndTablesOutOfOrder)
{
    // The kinds are given out of order on purpose: the compiler sorts them, which makes B the
    // root.
    const SkinBytes skin = compile_skin("skin S\nkind B\nend\nkind A\nend\nkind C\ninteger X 1\ninteger Y 2\nend\n");
    ASSERT_FALSE(skin.empty());
    const std::uint32_t root = get_le(skin, 76, 4); // B, with A left and C right
    const std::uint32_t a = get_le(skin, root, 4);
    const std::uint32_t c = get_le(skin, root + 4, 4);

    // Both links still lead to whole records that are reached once, so only the order of the names
    // is wrong. A search that goes left or right by name would miss A and C.
    SkinBytes swapped_children = skin;
    put_le(swapped_children, root, c, 4);
    put_le(swapped_children, root + 4, a, 4);
    EXPECT_NE(find_skin_file_fault(swapped_children.data(), static_cast<int>(skin.size())).find(u"out of order"),
              String::npos);

    // Lets A's record use B's name. Equal names are refused as well, so the order has to be strict
    // and a name can stand for one record only.
    SkinBytes equal_names = skin;
    put_le(equal_names, a + 8, get_le(skin, root + 8, 4), 4);
    EXPECT_NE(find_skin_file_fault(equal_names.data(), static_cast<int>(skin.size())).find(u"out of order"),
              String::npos);

    SkinBytes swapped_nodes = skin;
    // The begin of the integer table is the record's fourth field, 12 bytes in; the second node
    // follows 8 bytes after the first.
    const std::uint32_t nodes = get_le(skin, c + 12, 4);
    const std::uint32_t x = get_le(skin, nodes, 2);
    // Only the two name offsets change places, so both nodes stay whole and their names stay
    // readable; Y before X is the one thing left to find.
    put_le(swapped_nodes, nodes, get_le(skin, nodes + 8, 2), 2);
    put_le(swapped_nodes, nodes + 8, x, 2);
    EXPECT_NE(
        find_skin_file_fault(swapped_nodes.data(), static_cast<int>(skin.size())).find(u"node table is out of order"),
        String::npos);
}

} // namespace
