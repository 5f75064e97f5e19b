/*
 * Loads a whole file as one text and walks it with a single pointer: past the blanks, over the key
 * word, then to the end of the line, storing each pair in a map that get() searches. Entries from
 * several load() calls pile up in the same map.
 */
#include "runtime/string_table.h"

#include "runtime/character_class.h"
#include "runtime/file.h"
#include "runtime/octet_encoding.h"
#include "runtime/text_readers.h"

#include <algorithm>
#include <climits>

namespace {

bool is_line_end(char16_t c) { return c == u'\r' || c == u'\n'; }

// Blanks up to, not past, the end of the line.
const char16_t* skip_blanks_in_line(const char16_t* first, const char16_t* last)
{
    return std::find_if(first, last, [](char16_t c) { return is_line_end(c) || !is_space(c); });
}

bool is_comment(const String& word) { return word.size() >= 2 && word[0] == u'/' && word[1] == u'/'; }

} // namespace

StringTable::StringTable(const String& path) : path_(path) { load(path); }

bool StringTable::load(const String& path)
{
    String text;
    {
        File file(path, File::read_only);
        if (!file.ok())
            return false;
        text = read_text(file, INT_MAX);
    }
    const char16_t* const end = text.data() + text.size();
    const char16_t* p = text.data();
    while (p != end) {
        p = skip_blanks(p, end);
        if (p == end)
            break;
        String key;
        const char16_t* value = read_word(key, p, end);
        // The line is still walked to its end, so its other words are not taken for keys.
        if (is_comment(key))
            key.clear();
        else if (!key.empty() && key.back() == u'=')
            key.pop_back();
        else
            // A key alone on its line has an empty value; the next line is
            // an entry of its own.
            value = skip_blanks_in_line(value, end);
        p = std::find_if(value, end, is_line_end);
        // Empty for a comment, and also for a line whose first word is a lone "=", once pop_back()
        // has taken that character away.
        if (!key.empty())
            entries_[key] = String(value, p);
    }
    path_ = path;
    return true;
}

const String& StringTable::get(const String& key, const String& default_value) const
{
    const auto found = entries_.find(key);
    return found != entries_.end() ? found->second : default_value;
}
