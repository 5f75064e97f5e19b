// Texts by key, loaded from key/value text files such as a language file:
// one entry per line, UTF-16LE with its byte-order mark or 8-bit text in
// the ANSI code page.
//
//     // comment                  skipped, as are blank lines
//     key value with blanks       the value runs to the line end, its
//                                 trailing blanks kept
//     key= value                  the value starts right after the '='
//     key                         a key alone: an empty value
//
// The key is the first word (a run of non-blank characters), so
// "key = value" gives the key "key" and the value "= value". A later entry
// for a key replaces the earlier one. Keys compare unit by unit.
#pragma once

#include "runtime/text_types.h"

#include <map>

class StringTable {
public:
    StringTable() = default;
    // Loads the file; a file that cannot be opened leaves the table empty,
    // with the path kept.
    explicit StringTable(const String& path);
    virtual ~StringTable() = default;

    // Adds the file's entries to the table (replacing the values of the keys
    // it repeats) and takes its path. False, with the table and the path as
    // they were, when the file cannot be opened.
    bool load(const String& path);

    // The stored value, or `default_value` itself when the key is absent.
    const String& get(const String& key, const String& default_value) const;

    const String& path() const { return path_; }
    const std::map<String, String>& entries() const { return entries_; }

private:
    std::map<String, String> entries_;
    String path_;
};
