// Asks a loaded skin every kind of lookup over the names given and over
// the names its own trees hold, without any lookup that is fatal when the
// skin lacks a record: what the mutation test and the fuzz target run.
#pragma once

#include "skin/properties_impl.h"
#include "skin/skin_format.h"
#include "skin/skin_text.h"

#include <initializer_list>
#include <vector>

// The results are thrown away: what counts is that the reads end and stay inside the file,
// whatever the record holds.
inline void exercise_record(PropertiesImpl& impl, const std::uint8_t* record)
{
    // Each name is asked of the table of each type, so most lookups in a small record miss, which
    // tests the search past its matches too. The list is static because this runs many times over.
    static const String names[] = {u"Size", u"Title",  u"Back", u"Width",   u"Text", u"Cursor",
                                   u"Font", u"Margin", u"Tag",  u"Devices", u"",     u"Fullscreen"};
    for (const String& name : names) {
        std::int32_t integer = 0;
        Point point;
        String text;
        Picture picture;
        Colour colour;
        Font font;
        impl.read_integer(record, name, integer);
        impl.read_scaled_integer(record, name, integer);
        impl.read_point(record, name, point);
        impl.read_string(record, name, text);
        impl.read_picture(record, name, picture);
        impl.read_color(record, name, colour);
        impl.read_font(record, name, font);
    }
}

// The names of the records of a tree, read from the checked file.
inline std::vector<String> tree_names(const std::uint8_t* buffer, std::uint32_t root)
{
    std::vector<String> names;
    // Keeps the records still to visit in a list instead of recursing, so a deep tree costs no
    // call stack. The loop ends because the file check refuses a record that is reached twice.
    std::vector<std::uint32_t> pending;
    if (root != 0)
        pending.push_back(root);
    while (!pending.empty()) {
        const std::uint8_t* record = buffer + pending.back();
        pending.pop_back();
        names.push_back(SkinText(buffer + skin_format::u32(record, skin_format::record_name_at)).to_string());
        for (const int link : {skin_format::record_left_at, skin_format::record_right_at}) {
            if (const std::uint32_t child = skin_format::u32(record, link); child != 0)
                pending.push_back(child);
        }
    }
    return names;
}

// Needs a valid skin, as the header is read at once. The lists are taken by value because names
// from the skin are added to them.
inline void exercise_skin(PropertiesImpl& impl, std::vector<String> forms, std::vector<String> controls,
                          std::vector<String> kinds)
{
    const std::uint8_t* header = impl.header();
    for (const String& name : tree_names(header, skin_format::u32(header, skin_format::forms_root_at)))
        forms.push_back(name);
    for (const String& name : tree_names(header, skin_format::u32(header, skin_format::kinds_root_at)))
        kinds.push_back(name);
    for (const String& kind : kinds) {
        // find_kind comes first, since find_record would end the process on a kind that does not
        // exist.
        if (impl.find_kind(kind))
            exercise_record(impl, impl.find_record(String(), kind));
    }
    for (const String& form : forms) {
        // Even a name taken from the skin's own tree can fail here, when no variant of it suits
        // the device and work area.
        if (!impl.find_form(form))
            continue;
        const std::uint8_t* record = impl.find_form_record(form);
        exercise_record(impl, record);
        // The list keeps growing from form to form, so later forms are also asked for controls of
        // earlier ones.
        for (const String& name : tree_names(header, skin_format::u32(record, skin_format::form_controls_root_at)))
            controls.push_back(name);
        const int count = impl.child_count(form);
        for (int i = 0; i < count; ++i)
            controls.push_back(impl.child(form, i).first);
        // One index past the last child, which has to give an empty answer.
        impl.child(form, count);
        for (const String& control : controls) {
            if (impl.find_control(form, control))
                exercise_record(impl, impl.find_record(form, control));
        }
    }
}
