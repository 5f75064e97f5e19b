/*
 * Checks the functions that expand, cut up, join, compare and relate paths. They are driven as
 * plain text functions, and the expected values for the application's own folder are worked out at
 * run time from module_file_name(), so the tests hold wherever the program lies. Expansion turns
 * forward slashes into backslashes, whereas the functions that cut a path into parts keep the
 * separators they were given.
 */
#include "runtime/paths.h"

#include "runtime/special_folders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PathMacros, ExpandOneLeadingMacro)
{
    const String module = module_file_name();
    ASSERT_FALSE(module.empty());
    const String directory = module.substr(0, module.rfind(u'\\'));

    EXPECT_EQ(expand_path(u"%app_path%/skin/dialogs.skin"), directory + u"\\skin\\dialogs.skin");
    EXPECT_EQ(expand_path(u"%app_full_name%.txt"), module + u".txt");
    // The + 1 steps over the backslash itself, leaving the bare file name with its extension.
    EXPECT_EQ(expand_path(u"%app_name%"), module.substr(module.rfind(u'\\') + 1));
    EXPECT_EQ(expand_path(u"%my_documents%/move2.txt"), u"\\My Documents\\move2.txt");
    EXPECT_EQ(expand_path(u"%windows%"), u"\\windows");
    EXPECT_EQ(expand_path(u"%program_files%/x"), u"\\Program Files\\x");
    EXPECT_EQ(expand_path(u"%start_menu%"), start_menu_folder());
    EXPECT_EQ(expand_path(u"%startup%"), startup_folder());
    EXPECT_EQ(expand_path(u"%programs%"), programs_folder());
    // Only at the start, and only in its own case.
    EXPECT_EQ(expand_path(u"x/%app_path%"), u"x\\%app_path%");
    EXPECT_EQ(expand_path(u"%APP_PATH%/x"), u"%APP_PATH%\\x");
    // The narrow form goes through the same expansion and then gives U+00E9 as the single byte E9.
    EXPECT_EQ(expand_path_narrow(u"%windows%/caf\u00E9"), "\\windows\\caf\xE9");
}

TEST(SpecialFolders, FromTheShell)
{
    EXPECT_EQ(my_documents_folder(), u"\\My Documents");
    EXPECT_EQ(windows_folder(), u"\\windows");
    EXPECT_EQ(program_files_folder(), u"\\Program Files");
    EXPECT_FALSE(start_menu_folder().empty());
    // An id that names no folder gives an empty string.
    EXPECT_EQ(special_folder_path(-1), u"");
}

// One path with the parts expected of it. The directory keeps its final separator and the
// extension comes without its dot, so directory + file_name gives the path back in each row.
struct PathCase {
    const char16_t* path;
    const char16_t* directory;
    const char16_t* file_name;
    const char16_t* extension;
    const char16_t* without_extension;
    const char16_t* parent;
};

TEST(PathOperations, PartsOfAPath)
{
    // Only the last dot after the last separator starts an extension: \a.b\c has none, and
    // c.tar.gz gives gz and c.tar. The parent differs from the directory just for \a\, where the
    // final separator is passed over first and the answer is \.
    const PathCase cases[] = {
        {u"\\a\\b.txt", u"\\a\\", u"b.txt", u"txt", u"\\a\\b", u"\\a\\"},
        {u"\\a.b\\c", u"\\a.b\\", u"c", u"", u"\\a.b\\c", u"\\a.b\\"},
        {u"c.tar.gz", u"", u"c.tar.gz", u"gz", u"c.tar", u""},
        {u"c", u"", u"c", u"", u"c", u""},
        {u"\\a\\", u"\\a\\", u"", u"", u"\\a\\", u"\\"},
        {u"x/y.z", u"x/", u"y.z", u"z", u"x/y", u"x/"},
        {u"", u"", u"", u"", u"", u""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(String(c.path).size());
        EXPECT_EQ(path_directory(c.path), c.directory);
        EXPECT_EQ(path_file_name(c.path), c.file_name);
        EXPECT_EQ(path_extension(c.path), c.extension);
        EXPECT_EQ(path_without_extension(c.path), c.without_extension);
        EXPECT_EQ(path_parent(c.path), c.parent);
    }
    // The position is that of the dot itself, and -1 means there is no extension.
    EXPECT_EQ(path_extension_position(u"\\a.b\\c"), -1);
    EXPECT_EQ(path_extension_position(u"a.b"), 1);
    EXPECT_EQ(path_stem(u"\\x\\name.ext"), u"name");
    EXPECT_EQ(path_replace_extension(u"\\x\\name.ext", u"bak"), u"\\x\\name.bak");
    EXPECT_EQ(path_replace_extension(u"name", u"bak"), u"name.bak");
    // One call takes off one separator, so \a// keeps its first slash.
    EXPECT_EQ(remove_trailing_separator(u"\\a//"), u"\\a/");
    EXPECT_EQ(remove_trailing_separator(u""), u"");
}

TEST(PathOperations, JoinCompareAndAbsolute)
{
    // Nothing is put before x when the first part is empty; a separator there would turn a
    // relative name into a rooted one.
    EXPECT_EQ(path_join(u"", u"x"), u"x");
    EXPECT_EQ(path_join(u"\\a\\", u"x"), u"\\a\\x");
    EXPECT_EQ(path_join(u"\\a", u"x"), u"\\a\\x");

    const String app = expand_path(u"%app_path%");
    // The same folder with a to z raised to capitals (97 - 32 = 65) and a separator at the end.
    // The comparison has to expand the macro, ignore case and ignore that separator to find the
    // two equal.
    String shouted = app + u"\\FUN\\";
    for (char16_t& c : shouted)
        c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    EXPECT_TRUE(paths_equal(u"%app_path%/fun", shouted));
    EXPECT_FALSE(paths_equal(u"%app_path%/fun", app + u"\\fun2"));
    EXPECT_EQ(normalize_path(u"\\A\\B/"), u"\\a\\b");

    EXPECT_TRUE(path_has_prefix(u"\\Windows", u"\\windows\\x.txt"));
    EXPECT_FALSE(path_has_prefix(u"\\Windows", u"\\Win"));

    // A single leading backslash does not count as absolute here; a double one, a drive or a
    // scheme does.
    EXPECT_FALSE(path_is_absolute(u"\\Windows\\x"));
    EXPECT_TRUE(path_is_absolute(u"\\\\server\\share"));
    EXPECT_TRUE(path_is_absolute(u"c:\\x"));
    EXPECT_TRUE(path_is_absolute(u"http://host/x"));
    EXPECT_FALSE(path_is_absolute(u"a\\b"));
}

TEST(PathOperations, Split)
{
    using List = std::vector<String>;
    EXPECT_EQ(path_split(u"\\a\\b\\c"), (List{u"\\", u"a", u"b"}));
    EXPECT_EQ(path_split(u"\\a\\b\\c\\"), (List{u"\\", u"a", u"b", u"c"}));
    EXPECT_EQ(path_split(u"\\\\server\\share\\f"), (List{u"\\\\", u"server", u"share"}));
    EXPECT_EQ(path_split(u"a\\b"), (List{u"a\\"}));
    EXPECT_EQ(path_split(u"a/b/c"), (List{u"a/", u"b"}));
    EXPECT_EQ(path_split(u"file"), List{});
}

TEST(PathOperations, RelativePaths)
{
    EXPECT_EQ(path_make_relative(u"\\a\\b\\f.txt", u"\\a\\c\\g.txt"), u"..\\c\\g.txt");
    EXPECT_EQ(path_make_relative(u"\\a\\b\\f.txt", u"\\A\\B\\G.txt"), u"G.txt");
    EXPECT_EQ(path_make_relative(u"\\a\\b\\c\\f.txt", u"\\a\\g.txt"), u"..\\..\\g.txt");
    // The two paths share no first element, so no relative path exists and the result is empty.
    EXPECT_EQ(path_make_relative(u"x\\f.txt", u"\\a\\g.txt"), u"");

    EXPECT_EQ(path_resolve(u"\\a\\b\\f.txt", u"..\\c\\G.txt"), u"\\a\\c\\G.txt");
    EXPECT_EQ(path_resolve(u"\\a\\b\\c\\f.txt", u"..\\..\\g.txt"), u"\\a\\g.txt");
    EXPECT_EQ(path_resolve(u"\\a\\b\\f.txt", u"sub\\g.txt"), u"\\a\\b\\sub\\g.txt");
    EXPECT_EQ(path_resolve(u"\\a\\b\\f.txt", u"g.txt"), u"\\a\\b\\g.txt");
    // The first step up removes a, the second removes the root, and the third finds nothing left
    // to remove, which leaves the bare name.
    EXPECT_EQ(path_resolve(u"\\a\\f.txt", u"..\\..\\..\\g.txt"), u"g.txt");
    EXPECT_EQ(path_resolve(u"\\a\\f.txt", u"\\\\server\\g.txt"), u"\\\\server\\g.txt");

    // Making a path relative and resolving it again finds the same file.
    const String base = u"\\p\\q\\r\\base.skin";
    // The targets lie beside, below and above the folder of the base: ..\..\x\y.png, s\t.png and
    // ..\z.png.
    for (const String& target : {String(u"\\p\\x\\y.png"), String(u"\\p\\q\\r\\s\\t.png"), String(u"\\p\\q\\z.png")})
        EXPECT_TRUE(paths_equal(path_resolve(base, path_make_relative(base, target)), target));
}

} // namespace
