// Readers of blanks, words and lines over a range (first, last).
//
// Each reader that fills an out string has four forms: from wide or narrow
// characters into a String or a NarrowString, the narrow side in the ANSI
// code page.
#pragma once

#include "runtime/text_types.h"

// The first position that is not blank, or last.
const char16_t* skip_blanks(const char16_t* first, const char16_t* last);
const char* skip_blanks(const char* first, const char* last);

// The run of non-blank characters that starts at first (empty when first is
// blank: leading blanks are not skipped); returns the blank that ends it, or
// last.
const char16_t* read_word(String& out, const char16_t* first, const char16_t* last);
const char* read_word(String& out, const char* first, const char* last);
const char16_t* read_word(NarrowString& out, const char16_t* first, const char16_t* last);
const char* read_word(NarrowString& out, const char* first, const char* last);

// The characters before the first CR or LF; returns the position after the
// line end (CR LF and LF CR are one line end of two characters), or last.
const char16_t* read_line(String& out, const char16_t* first, const char16_t* last);
const char* read_line(String& out, const char* first, const char* last);
const char16_t* read_line(NarrowString& out, const char16_t* first, const char16_t* last);
const char* read_line(NarrowString& out, const char* first, const char* last);
