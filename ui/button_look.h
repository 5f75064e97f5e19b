// How a button looks in one of its states: a picture, a font and a text
// colour.
#pragma once

#include "skin/colour.h"
#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/text_types.h"

class Control;

struct ButtonLook {
    Picture picture;
    Font font;
    Colour colour{};
};

// The four looks of a button, in this order.
enum ButtonLookIndex : int { look_normal = 0, look_pressed = 1, look_highlighted = 2, look_disabled = 3 };
constexpr int button_look_count = 4;

// The look a control's skin gives under one name: its picture, font and
// colour properties, each falling back to the default look's.
ButtonLook read_button_look(const Control& control, const String& name, const ButtonLook& default_look);
