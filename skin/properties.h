// The look of forms and controls as a skin describes it: typed properties
// of a control on a form, of a form itself, or of a control kind (an empty
// form name makes the control name a kind's). A property the skin lacks
// gives the caller's default unchanged; lengths are scaled by the skin's
// scale and texts translated through the language table.
//
//     Properties properties;
//     properties.set_skin(u"%app_path%/skin/dialogs.skin", u"English", {240, 320});
//     if (properties.is_valid())
//         colour = properties.get_color(u"About", u"Title", u"Text", colour);
//
// A form, control or kind that the skin lacks, and any lookup on an invalid
// skin, is a fatal error: check is_valid or check_version first. UI thread
// only.
#pragma once

#include "skin/colour.h"
#include "skin/cursor.h"
#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/string_table.h"
#include "runtime/text_types.h"

#include <cstdint>
#include <memory>
#include <utility>

class PropertiesImpl;

class Properties {
public:
    // An empty, invalid skin and an empty language table.
    Properties();
    // The skin of the path for the screen size, an empty language table;
    // no forms are refreshed.
    Properties(const String& skin_path, Point screen_size);
    ~Properties();

    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // Control (or kind) properties.
    Colour get_color(const String& form, const String& control, const String& name, Colour default_value) const;
    String get_string(const String& form, const String& control, const String& name, const String& default_value) const;
    std::int32_t get_integer(const String& form, const String& control, const String& name,
                             std::int32_t default_value) const;
    std::int32_t get_scaled_integer(const String& form, const String& control, const String& name,
                                    std::int32_t default_value) const;
    Point get_point(const String& form, const String& control, const String& name, Point default_value) const;
    Picture get_picture(const String& form, const String& control, const String& name,
                        const Picture& default_value) const;
    Font get_font(const String& form, const String& control, const String& name, const Font& default_value) const;
    Cursor get_cursor(const String& form, const String& control, const String& name, Cursor default_value) const;

    // Properties of the chosen variant of a form.
    Colour get_form_color(const String& form, const String& name, Colour default_value) const;
    String get_form_string(const String& form, const String& name, const String& default_value) const;
    std::int32_t get_form_integer(const String& form, const String& name, std::int32_t default_value) const;
    std::int32_t get_form_scaled_integer(const String& form, const String& name, std::int32_t default_value) const;
    Point get_form_point(const String& form, const String& name, Point default_value) const;
    Picture get_form_picture(const String& form, const String& name, const Picture& default_value) const;
    Font get_form_font(const String& form, const String& name, const Font& default_value) const;
    Cursor get_form_cursor(const String& form, const String& name, Cursor default_value) const;

    // The controls that the form's chosen variant creates: (name, kind).
    int child_count(const String& form) const;
    std::pair<String, String> child(const String& form, int index) const;

    // A new language table from the path (an empty one, keeping the path,
    // when it cannot be read), then load_skin.
    void set_skin(const String& skin_path, const String& language_path, Point screen_size);
    // A new skin for the path and screen, then refresh_skin.
    void load_skin(const String& skin_path, Point screen_size);
    // The texts of the file, then refresh_skin; false, keeping the old
    // texts, when the file cannot be opened.
    bool load_language(const String& language_path);
    // Every live form that uses this object reads its skin again.
    void refresh_skin();
    // Exchanges skins and language tables, then refreshes this object's
    // forms and the other's.
    void swap(Properties& other);
    void swap_impl(Properties& other);
    void swap_language(Properties& other);

    // The language text of the key, or the default (or the key itself).
    String translate(const String& key, const String& default_value) const;
    String translate(const String& key) const;

    int scale() const;
    // Empty for an invalid skin.
    String skin_name() const;
    const String& skin_path() const;
    const String& language_path() const;
    bool is_valid() const;
    // Whether the loaded skin serves this device and screen (and has this
    // name, unless it is empty).
    bool check_version(const String& skin_name, Point screen_size) const;
    // The same for the skin file of the path, which is read and checked
    // whole, so a true answer means that loading it gives a valid skin
    // (its pictures aside).
    static bool check_version(const String& skin_path, const String& skin_name, Point screen_size);
    // The name in the header of the path's skin, empty when invalid.
    static String read_skin_name(const String& skin_path);

    PropertiesImpl& impl() const { return *impl_; }
    const StringTable& language() const { return *language_; }

private:
    std::unique_ptr<PropertiesImpl> impl_;
    std::unique_ptr<StringTable> language_;
};
