// A walk over a folder's files and sub-folders, told to a visitor.
#pragma once

#include "runtime/text_types.h"

class FileVisitor {
public:
    virtual ~FileVisitor() = default;
    // Each takes the joined path of what was found; false stops the walk
    // over the folder in hand.
    virtual bool on_file(const String& path) = 0;
    virtual bool on_folder(const String& path) = 0;
};

// Tells the visitor of every file in the folder that matches the file
// pattern, then of every sub-folder that matches the folder pattern ('*'
// any run, '?' one character, case ignored), walking into each sub-folder
// after telling of it when recursive. A false from on_file ends the folder's files and
// its folders; a false from on_folder ends its folders; either ends only the
// folder in hand, never the folder that holds it. A folder reached again
// through a link while it is being walked is told of but not walked into.
// The folder may begin with a path macro; the paths told keep it.
bool find_files(FileVisitor& visitor, const String& folder, const String& file_pattern, const String& folder_pattern,
                bool recursive);
