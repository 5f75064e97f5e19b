// A loaded skin: the whole file in one buffer, checked once, with the
// pictures and fonts it names loaded at the scale chosen for the screen,
// and the lookups that find forms, controls, kinds and their properties in
// place.
//
// Invalid when the file is missing, short, damaged in any part, or names a
// picture that does not load; every lookup on an invalid skin is a fatal
// error, which callers avoid by asking is_valid first. UI thread only: the
// lookups cache the last form, control and kind.
#pragma once

#include "skin/colour.h"
#include "skin/cursor.h"
#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/byte_buffer.h"
#include "runtime/point.h"
#include "runtime/string_table.h"
#include "runtime/text_types.h"

#include <cstdint>
#include <utility>
#include <vector>

class PropertiesImpl : public StringTable {
public:
    // An empty, invalid skin.
    PropertiesImpl();
    PropertiesImpl(const String& skin_path, Point screen_size);
    ~PropertiesImpl() override;

    PropertiesImpl(const PropertiesImpl&) = delete;
    PropertiesImpl& operator=(const PropertiesImpl&) = delete;

    // The sizes of the file's nodes, to the log.
    static void log_node_sizes();

    // Whether a skin of this header serves a device with this screen (and,
    // when the name is not empty, has this name). An exact design
    // resolution gives its size and scale; a screen of (0, 0) or a skin
    // without resolutions fits at scale 1.
    static bool match_resolution(const std::uint8_t* header, const String& skin_name, Point screen_size, int& scale,
                                 Point& design_size);

    bool is_valid() const { return header_ != nullptr; }
    const std::uint8_t* header() const { return header_; }
    int scale() const { return scale_; }
    const String& skin_path() const { return skin_path_; }
    Point workarea() const { return workarea_; }
    Point screen_size() const { return screen_size_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<Font>& fonts() const { return fonts_; }

    // The record a control's property is read from: the control's on the
    // chosen variant of the form, or the kind's when the form name is
    // empty. Fatal when the skin is invalid or lacks the form, control or
    // kind; null for an empty kind name.
    const std::uint8_t* find_record(const String& form, const String& control);
    // The chosen variant of the form; fatal when invalid or absent.
    const std::uint8_t* find_form_record(const String& form);
    bool find_form(const String& form);
    bool find_control(const String& form, const String& control);
    bool find_kind(const String& kind);

    // The child entries of the form's chosen variant; fatal when invalid or
    // absent. child() gives two empty texts for an index out of range.
    int child_count(const String& form);
    std::pair<String, String> child(const String& form, int index);

    // A property of a record: true and the value when the record has it.
    // Integers and points are scaled here; strings come untranslated.
    bool read_integer(const std::uint8_t* record, const String& name, std::int32_t& out);
    bool read_scaled_integer(const std::uint8_t* record, const String& name, std::int32_t& out);
    bool read_point(const std::uint8_t* record, const String& name, Point& out);
    bool read_string(const std::uint8_t* record, const String& name, String& out);
    bool read_picture(const std::uint8_t* record, const String& name, Picture& out);
    bool read_color(const std::uint8_t* record, const String& name, Colour& out);
    bool read_font(const std::uint8_t* record, const String& name, Font& out);

    long compare_counter() const { return compare_counter_; }
    long property_counter() const { return property_counter_; }
    long found_property_counter() const { return found_property_counter_; }
    void reset_counters() { compare_counter_ = property_counter_ = found_property_counter_ = 0; }
    // How the last form lookup judged each form of the skin.
    const String& form_trace() const { return form_trace_; }

private:
    void load();
    void choose_scale();
    bool load_pictures();
    void load_fonts();
    void choose_form_variant(std::uint32_t record, const String& requested, Point& best);
    std::int32_t scaled(std::int32_t value) const;

    [[noreturn]] void report_no_skin() const;
    [[noreturn]] void report_no_kind(const String& kind) const;
    [[noreturn]] void report_no_control(const String& form, const String& control) const;
    [[noreturn]] void report_no_form(const String& form) const;

    long compare_counter_ = 0;
    long property_counter_ = 0;
    long found_property_counter_ = 0;
    Point workarea_;
    Point screen_size_;
    ByteBuffer buffer_;
    const std::uint8_t* header_ = nullptr;
    std::vector<Picture> pictures_;
    std::vector<Font> fonts_;
    const std::uint8_t* cached_form_record_ = nullptr;
    String cached_form_name_;
    const std::uint8_t* cached_control_record_ = nullptr;
    String cached_control_name_;
    const std::uint8_t* cached_kind_record_ = nullptr;
    String cached_kind_name_;
    String skin_path_;
    int scale_ = 1;
    String form_trace_;
};
