// The skin's alignment names, compared whole and case-sensitively. They
// are the alignment codes of Font::draw_text; a text that names none
// leaves the text centred.
#pragma once

#include "runtime/text_types.h"

enum HorizontalAlignment : int { align_left = 0, align_center = 1, align_right = 2 };
enum VerticalAlignment : int { align_top = 0, align_vcenter = 1, align_bottom = 2 };

// "LEFT", "CENTER", "RIGHT"; anything else align_center.
int horizontal_alignment_from(const String& text);
// "TOP", "VCENTER", "BOTTOM"; anything else align_vcenter.
int vertical_alignment_from(const String& text);
