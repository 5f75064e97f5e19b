// Appending values to String and NarrowString with <<.
//
// Each operator renders its right operand (numbers as "%d", a point as
// "x y"), converts it to the left operand's character type through the
// ANSI code page where the types differ, and appends it; a conversion that
// fails appends nothing. Each returns its left operand, so appends chain:
// text << "width " << w.
#pragma once

#include "runtime/point.h"
#include "runtime/text_types.h"

String& operator<<(String& text, const char16_t* value);
String& operator<<(String& text, const String& value);
String& operator<<(String& text, const char* value);
String& operator<<(String& text, const NarrowString& value);
String& operator<<(String& text, int value);
String& operator<<(String& text, Point value);

NarrowString& operator<<(NarrowString& text, const char* value);
NarrowString& operator<<(NarrowString& text, int value);
NarrowString& operator<<(NarrowString& text, const String& value);
NarrowString& operator<<(NarrowString& text, const char16_t* value);
