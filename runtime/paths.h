// Path macros and the string operations on paths.
//
// A path may begin with one macro ("%app_path%", "%my_documents%"...) and
// may use '/' or '\' as separators; expansion gives the device path with
// every '/' turned into '\'. Paths compare without regard to case. None of
// these operations touches the file system.
#pragma once

#include "runtime/text_types.h"

#include <vector>

// The leading macro replaced by its value, every '/' turned into '\'. A
// macro anywhere but at the start stays as it is.
String expand_path_macros(const String& path);
String expand_path(const String& path);
NarrowString expand_path_narrow(const String& path);

// Without its last character when that is a separator.
String remove_trailing_separator(const String& path);
// Up to and including the last separator; empty when there is none.
String path_directory(const String& path);
// After the last separator; the whole path when there is none.
String path_file_name(const String& path);
// The last '.' of the file name, or -1.
int path_extension_position(const String& path);
String path_extension(const String& path);
String path_without_extension(const String& path);
String path_stem(const String& path);
String path_replace_extension(const String& path, const String& extension);
// directory + '\' + name, with no doubled separator; the name alone when
// the directory is empty.
String path_join(const String& directory, const String& name);
String path_parent(const String& path);

// Expanded, without a trailing separator, in lower case.
String normalize_path(const String& path);
bool paths_equal(const String& a, const String& b);
// Whether the path begins with the prefix, as paths (the prefix's length
// counted before expansion).
bool path_has_prefix(const String& prefix, const String& path);
// Whether the path holds ":/", ":\" or two backslashes.
bool path_is_absolute(const String& path);

// The directory components: the first keeps its separator ("\", "\\",
// "a\"), the others do not; the file name is not one. "\a\b\c" gives "\",
// "a", "b".
std::vector<String> path_split(const String& path);
// From base's directory to target: "..\c\g.txt" for "\a\b\f.txt" and
// "\a\c\g.txt"; empty when they share no first component.
String path_make_relative(const String& base, const String& target);
// The relative path taken from base's directory, each leading ".." going
// up one folder; an absolute relative path is returned as it is.
String path_resolve(const String& base, const String& relative);
