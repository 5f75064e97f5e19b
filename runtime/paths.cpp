/*
 * Cuts, joins, compares and expands paths purely as text. Expansion looks the start of the path up
 * in a table of macros and copies the remainder behind the value found. The cutting functions work
 * from the position of the last separator, and comparison goes through normalize_path. The
 * relative-path functions split both paths into lower-case directory components, work on those
 * lists and join them again, then add the file name from the original text, so it keeps its case
 * while the folders lose theirs.
 */
#include "runtime/paths.h"

#include "runtime/special_folders.h"
#include "runtime/text_conversion.h"

#include <algorithm>
#include <array>

namespace {

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

std::size_t last_separator(const String& path) { return path.find_last_of(u"\\/"); }

String app_full_name() { return module_file_name(); }
// path_directory leaves the separator on; it is taken off here so that "%app_path%/x" does not
// expand to a doubled one.
String app_path() { return remove_trailing_separator(path_directory(module_file_name())); }
String app_name() { return path_file_name(module_file_name()); }

struct PathMacro {
    std::u16string_view name;
    // A function rather than a text, so a value is fetched only when its macro has matched.
    String (*value)();
};

// In the order in which they are tried; none is a prefix of another.
constexpr std::array<PathMacro, 9> path_macros{{
    {u"%app_full_name%", app_full_name},
    {u"%app_path%", app_path},
    {u"%app_name%", app_name},
    {u"%my_documents%", [] { return my_documents_folder(); }},
    {u"%windows%", [] { return windows_folder(); }},
    {u"%startup%", [] { return startup_folder(); }},
    {u"%programs%", [] { return programs_folder(); }},
    {u"%start_menu%", [] { return start_menu_folder(); }},
    {u"%program_files%", [] { return program_files_folder(); }},
}};

// path_split leaves the separator on the first component only: "..\..\a.txt" splits into "..\" and
// "..", and both forms have to count as a step up.
bool is_parent_step(const String& component)
{
    return component == u".." || component == u"..\\" || component == u"../";
}

String join_all(String path, const std::vector<String>& components, std::size_t from)
{
    for (std::size_t i = from; i < components.size(); ++i)
        path = path_join(path, components[i]);
    return path;
}

} // namespace

String expand_path_macros(const String& path)
{
    String expanded;
    std::size_t rest = 0;
    for (const PathMacro& macro : path_macros) {
        if (std::u16string_view(path).starts_with(macro.name)) {
            expanded = macro.value();
            rest = macro.name.size();
            break;
        }
    }
    expanded.reserve(expanded.size() + path.size() - rest);
    // Only the text after the macro has its slashes turned; the macro's value is used as it is.
    // With no macro, rest is 0 and the whole path is copied. "%windows%/a.txt" becomes
    // "\windows\a.txt".
    for (std::size_t i = rest; i < path.size(); ++i)
        expanded += path[i] == u'/' ? u'\\' : path[i];
    return expanded;
}

String expand_path(const String& path) { return expand_path_macros(path); }

NarrowString expand_path_narrow(const String& path)
{
    NarrowString narrow;
    from_text(narrow, expand_path_macros(path));
    return narrow;
}

// Takes off one character at most, so the root "\" becomes an empty text.
String remove_trailing_separator(const String& path)
{
    if (!path.empty() && is_separator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

String path_directory(const String& path)
{
    const std::size_t separator = last_separator(path);
    return separator == String::npos ? String() : path.substr(0, separator + 1);
}

String path_file_name(const String& path)
{
    const std::size_t separator = last_separator(path);
    return separator == String::npos ? path : path.substr(separator + 1);
}

int path_extension_position(const String& path)
{
    const std::size_t dot = path.rfind(u'.');
    if (dot == String::npos)
        return -1;
    // A dot before the last separator belongs to a folder: in "a.b\c" the dot is at 1 and the
    // separator at 3, so there is no extension.
    const std::size_t separator = last_separator(path);
    if (separator != String::npos && dot < separator)
        return -1;
    return static_cast<int>(dot);
}

// A path ending in a dot and a path without an extension both give an empty text;
// path_extension_position tells them apart.
String path_extension(const String& path)
{
    const int dot = path_extension_position(path);
    return dot < 0 ? String() : path.substr(static_cast<std::size_t>(dot) + 1);
}

String path_without_extension(const String& path)
{
    const int dot = path_extension_position(path);
    return dot < 0 ? path : path.substr(0, static_cast<std::size_t>(dot));
}

String path_stem(const String& path) { return path_without_extension(path_file_name(path)); }

// The extension is passed without its dot. A path that has none gains one: "a\b" with "txt" gives
// "a\b.txt".
String path_replace_extension(const String& path, const String& extension)
{
    return path_without_extension(path) + u"." + extension;
}

String path_join(const String& directory, const String& name)
{
    // Lets join_all start from an empty text without putting a separator in front. A directory of
    // "\" loses its separator below and gets it back, so joining "a" gives "\a".
    if (directory.empty())
        return name;
    return remove_trailing_separator(directory) + u"\\" + name;
}

// The trailing separator has to go first: "\a\b\" gives "\a\", where path_directory alone would
// return the path unchanged.
String path_parent(const String& path) { return path_directory(remove_trailing_separator(path)); }

// Macros are matched before the case is lowered, so they must be written in lower case; lowering
// comes last so that it covers the macro's value too.
String normalize_path(const String& path) { return to_lower(remove_trailing_separator(expand_path_macros(path))); }

bool paths_equal(const String& a, const String& b) { return normalize_path(a) == normalize_path(b); }

bool path_has_prefix(const String& prefix, const String& path)
{
    // substr stops at the end of a path shorter than the prefix, so such a path is compared whole.
    return paths_equal(path.substr(0, prefix.size()), prefix);
}

bool path_is_absolute(const String& path)
{
    return path.find(u":/") != String::npos || path.find(u":\\") != String::npos || path.find(u"\\\\") != String::npos;
}

// For "\\srv\share\f.txt" the first separator is at 0 and the doubled one moves end to 1, giving
// "\\", then "srv" and "share". The text after the last separator is left out; callers add it back
// with path_file_name.
std::vector<String> path_split(const String& path)
{
    std::vector<String> components;
    const std::size_t doubled[] = {path.find(u"\\\\"), path.find(u"//")};
    const std::size_t single[] = {path.find(u'\\'), path.find(u'/')};
    std::size_t end = String::npos;
    for (const std::size_t position : {doubled[0], doubled[1], single[0], single[1]}) {
        if (position != String::npos)
            end = end == String::npos ? position : std::max(end, position);
    }
    // A bare file name has no directory, hence no components.
    if (end == String::npos)
        return components;
    // A network path's first component is both of its backslashes.
    if (doubled[0] != String::npos || doubled[1] != String::npos)
        ++end;
    components.push_back(path.substr(0, end + 1));
    for (std::size_t start = end + 1;;) {
        const std::size_t back = path.find(u'\\', start);
        const std::size_t slash = path.find(u'/', start);
        if (back == String::npos && slash == String::npos)
            break;
        const std::size_t next = back == String::npos ? slash : slash == String::npos ? back : std::max(back, slash);
        components.push_back(path.substr(start, next - start));
        start = next + 1;
    }
    return components;
}

String path_make_relative(const String& base, const String& target)
{
    const std::vector<String> from = path_split(to_lower(base));
    const std::vector<String> to = path_split(to_lower(target));
    // The form with both ends stops at the shorter list, so either path may be the deeper one.
    const auto mismatch = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    const auto shared = static_cast<std::size_t>(mismatch.first - from.begin());
    // Two bare file names also end here, since both lists are empty.
    if (shared == 0)
        return String();
    String relative;
    // One ".." for each base folder below the shared part. For "\a\b\f.txt" and "\a\c\g.txt" two
    // components are shared, "b" becomes "..", and "c" and "g.txt" follow.
    for (std::size_t i = shared; i < from.size(); ++i)
        relative = path_join(relative, u"..");
    relative = join_all(relative, to, shared);
    return path_join(relative, path_file_name(target));
}

String path_resolve(const String& base, const String& relative)
{
    if (path_is_absolute(relative))
        return relative;
    std::vector<String> directory = path_split(to_lower(base));
    const std::vector<String> steps = path_split(to_lower(relative));
    std::size_t step = 0;
    // Only the leading steps up are resolved; the first other component ends the loop and the
    // remainder is joined as it stands. From "\a\b\f.txt", "..\c\g.txt" drops "b" and gives
    // "\a\c\g.txt".
    for (; step < steps.size() && is_parent_step(steps[step]); ++step) {
        // Steps above the topmost component are ignored.
        if (!directory.empty())
            directory.pop_back();
    }
    const String resolved = join_all(join_all(String(), directory, 0), steps, step);
    return path_join(resolved, path_file_name(relative));
}
