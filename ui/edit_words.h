// Where the caret goes in a single line of text: by characters (a
// surrogate pair is one character, never split), by words with Ctrl+Left
// and Ctrl+Right, and the word a double tap selects. Words are what lies
// between spaces. Indexes run from 0 to the text's length; an index outside
// the text is taken as the nearest end, and no character past the end is
// ever read.
#pragma once

#include "runtime/text_types.h"

// Whether the index falls between the two halves of a surrogate pair.
bool inside_character(const String& text, int index);
// One character left or right of the index, at most to the text's ends.
int previous_character(const String& text, int index);
int next_character(const String& text, int index);

// Ctrl+Left from the caret: to the start of the word the caret is in or,
// from a word's start, of the word before.
int word_left(const String& text, int caret);
// Ctrl+Right from the caret: to the start of the next word, or the end.
int word_right(const String& text, int caret);

struct WordSpan {
    int start = 0; // where the anchor goes
    int end = 0;   // where the caret goes
};
// What a double tap at the index selects: the word there with the spaces
// after it.
WordSpan word_at(const String& text, int index);
