// How a frame control breaks its text into lines and how large the laid-out
// text is.
//
// Without wrapping the whole text is one line, line feeds and markers
// included. With wrapping, a line feed or the line-break marker (the two
// characters backslash and n, as skins and language files write a break)
// ends a line, and a line that grows wider than the inner width is broken
// at its last space or control character, which is dropped. A word wider
// than the inner width is never split: it stays whole on its line.
#pragma once

#include <functional>
#include <vector>

#include "runtime/point.h"
#include "runtime/text_types.h"

// The (width, height) of one line of text in the frame's font.
using MeasureLine = std::function<Point(WideText)>;

std::vector<String> break_frame_text(WideText text, bool wrap, int inner_width, WideText line_break,
                                     const MeasureLine& measure);

// The size the frame reports for its text: the widest line and the lines'
// heights added up when it sizes itself to its text (nothing otherwise),
// plus both insets.
Point frame_text_size(const std::vector<String>& lines, bool auto_size, Point border_min, Point border_max,
                      const MeasureLine& measure);
