// The library's text types.
//
// All text of the library is String (UTF-16 units). NarrowString is 8-bit
// text in the device's ANSI code page and appears only where the library
// meets 8-bit interfaces. NarrowText and WideText are views of C strings
// (the length taken once, nothing owned): the form in which C strings are
// handed to the conversions and the << operators.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

using String = std::u16string;
using NarrowString = std::string;

using WideText = std::u16string_view;
using NarrowText = std::string_view;
