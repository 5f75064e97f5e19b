/*
 * Loads a skin file into one buffer and answers property lookups by reading its binary records in
 * place. Loading goes through reading, header check, full check, scale choice, pictures and fonts,
 * in that order; header_ points into the buffer once the checks pass and is what makes the skin
 * valid. A lookup then takes two steps: a find method gives a record pointer, and a read method
 * searches that record for a named node and converts its value. Record pointers, cached ones
 * included, point into buffer_, so they last no longer than this object.
 */
#include "skin/properties_impl.h"

#include "skin/forms_layer.h"
#include "skin/skin_file_check.h"
#include "skin/skin_format.h"
#include "skin/skin_header.h"
#include "skin/skin_lookup.h"
#include "skin/skin_source.h"
#include "skin/skin_text.h"

#include "runtime/fatal_error.h"
#include "runtime/log.h"
#include "runtime/text_operators.h"
#include "runtime/text_sink.h"

#include <limits>

using namespace skin_format;

PropertiesImpl::PropertiesImpl() { log_node_sizes(); }

PropertiesImpl::PropertiesImpl(const String& skin_path, Point screen_size)
    : screen_size_(screen_size), skin_path_(skin_path)
{
    log_node_sizes();
    // Form variants are later measured against this work area, which is taken once, so a change of
    // the work area after construction goes unnoticed.
    workarea_ = FormsLayer::current().workarea_size();
    load();
}

PropertiesImpl::~PropertiesImpl()
{
    fonts_.clear();
    pictures_.clear();
}

void PropertiesImpl::log_node_sizes()
{
    struct Line {
        const char16_t* text;
        int size;
    };
    static constexpr Line lines[] = {
        {u"sizeof(IntegerNode)=", node_size(NodeType::integer)}, {u"IntegerNode::Size=", node_size(NodeType::integer)},
        {u"sizeof(PointNode)=", node_size(NodeType::point)},     {u"PointNode::Size=", node_size(NodeType::point)},
        {u"sizeof(ColorNode)=", node_size(NodeType::color)},     {u"ColorNode::Size=", node_size(NodeType::color)},
        {u"sizeof(StringNode)=", node_size(NodeType::string)},   {u"StringNode::Size=", node_size(NodeType::string)},
        {u"sizeof(PictureNode)=", node_size(NodeType::picture)}, {u"PictureNode::Size=", node_size(NodeType::picture)},
    };
    for (const Line& line : lines)
        get_log() << line.text << line.size << u"\n";
}

// Each early return leaves header_ null, so the object stays usable but invalid. Only the full
// check logs a reason here.
void PropertiesImpl::load()
{
    if (read_skin_source(skin_path_, buffer_) != SkinSourceResult::read)
        return;
    if (!is_valid_skin_header(buffer_.data(), buffer_.length()))
        return;
    if (const String fault = find_skin_file_fault(buffer_.data(), buffer_.length()); !fault.empty()) {
        get_log() << u"Error: skin [" << skin_path_ << u"] is damaged: " << fault << u"\n";
        return;
    }
    // From here is_valid is true, and the steps below read through header_. The scale comes first
    // because pictures and fonts are created with it.
    header_ = buffer_.data();
    choose_scale();
    if (load_pictures())
        load_fonts();
}

// A null header leaves both outputs untouched; any other call sets them to scale 1 and size (0, 0)
// before the first test, so they are defined even when the answer is false.
bool PropertiesImpl::match_resolution(const std::uint8_t* header, const String& skin_name, Point screen_size,
                                      int& scale, Point& design_size)
{
    if (header == nullptr)
        return false;
    design_size = {0, 0};
    scale = 1;
    if (!good_for_device(header_devices(header)))
        return false;
    if (!skin_name.empty() && skin_name != header_skin_name(header))
        return false;
    if (screen_size == Point{0, 0})
        return true;
    // The scale is the outer loop, so the smallest matching scale wins: on a 480 by 640 screen a
    // 480 by 640 entry gives scale 1 even if 240 by 320, which would match at scale 2, is listed
    // before it.
    for (int i = 1; i <= 4; ++i) {
        for (int entry = 0; entry < resolution_count; ++entry) {
            const Point design = header_resolution(header, entry);
            if (std::int64_t{i} * design.x == screen_size.x && std::int64_t{i} * design.y == screen_size.y) {
                design_size = design;
                scale = i;
                return true;
            }
        }
    }
    // With no exact match, only a skin whose first entry is (0, 0) is accepted. One that lists
    // resolutions is refused here, though choose_scale can still find it a scale.
    return header_resolution(header, 0) == Point{0, 0};
}

// The least waste of the screen: the scale whose design resolution, scaled,
// fits with the fewest pixels left over (width waste counts per row). The
// arithmetic is 64-bit, so no resolution in the file can overflow it.
void PropertiesImpl::choose_scale()
{
    const Point first = header_resolution(header_, 0);
    if (screen_size_ == Point{0, 0} || first.x == 0 || first.y == 0)
        return;
    int exact_scale = 1;
    Point design;
    // The empty name skips the name test. A device the skin does not serve also makes this false,
    // and the search below then picks the scale.
    if (match_resolution(header_, String(), screen_size_, exact_scale, design) && design != Point{0, 0}) {
        scale_ = exact_scale;
        return;
    }
    const std::int64_t width = screen_size_.x;
    const std::int64_t height = screen_size_.y;
    // This equals the cost of leaving the whole screen unused. As a candidate must cost strictly
    // less, an unused (0, 0) entry can never win.
    std::int64_t bound = (width + 1) * height;
    for (int i = 1; i <= 4; ++i) {
        for (int entry = 0; entry < resolution_count; ++entry) {
            const Point design_entry = header_resolution(header_, entry);
            const std::int64_t spare_width = width - i * std::int64_t{design_entry.x};
            const std::int64_t spare_height = height - i * std::int64_t{design_entry.y};
            if (spare_width * height < 0 || spare_height < 0)
                continue;
            // For a 500 by 700 screen and a 240 by 320 design, scale 1 costs 260 * 700 + 380 =
            // 182380 and scale 2 costs 20 * 700 + 60 = 14060; scale 3 is too wide, so 2 is chosen.
            // On equal cost the earlier candidate stays.
            const std::int64_t cost = spare_width * height + spare_height;
            if (cost < bound) {
                scale_ = i;
                bound = cost;
            }
        }
    }
}

// The string area starts with the picture names, one after another. Their order must be kept,
// since picture nodes refer to pictures_ by position.
bool PropertiesImpl::load_pictures()
{
    std::uint32_t at = u32(header_, string_area_at);
    const std::uint32_t count = u32(header_, picture_count_at);
    for (std::uint32_t i = 0; i < count; ++i) {
        const String name = SkinText(header_ + at).to_string();
        // Steps over the 16-bit units and the terminator: a name of 5 units takes 12 bytes.
        at += static_cast<std::uint32_t>(2 * (name.size() + 1));
        pictures_.emplace_back(skin_path_, name, false, scale_);
        if (!pictures_.back().is_ok()) {
            get_log() << u"PropertiesImpl::PropertiesImpl picture failed to load {" << name << u"}\n";
            // One missing picture invalidates the whole skin; pictures loaded before it stay in
            // the vector until destruction.
            header_ = nullptr;
            return false;
        }
    }
    return true;
}

// Font specs follow the picture names without an offset of their own, so the names must be walked
// again to find where the specs begin.
void PropertiesImpl::load_fonts()
{
    std::uint32_t at = u32(header_, string_area_at);
    for (std::uint32_t i = 0; i < u32(header_, picture_count_at); ++i)
        at += static_cast<std::uint32_t>(2 * (SkinText(header_ + at).to_string().size() + 1));
    const std::uint32_t count = u32(header_, font_count_at);
    for (std::uint32_t i = 0; i < count; ++i) {
        const String spec = SkinText(header_ + at).to_string();
        at += static_cast<std::uint32_t>(2 * (spec.size() + 1));
        fonts_.emplace_back(scale_);
        fonts_.back().set_spec(spec.data(), spec.data() + spec.size());
    }
}

// An empty form name selects the kinds tree. The report methods do not return, so the end of the
// function is reached only by way of a fatal error.
const std::uint8_t* PropertiesImpl::find_record(const String& form, const String& control)
{
    ++property_counter_;
    if (!is_valid())
        report_no_skin();
    if (form.empty()) {
        if (find_kind(control))
            return cached_kind_record_;
        if (!control.empty())
            report_no_kind(control);
        return nullptr;
    }
    if (find_control(form, control))
        return cached_control_record_;
    report_no_control(form, control);
}

const std::uint8_t* PropertiesImpl::find_form_record(const String& form)
{
    ++property_counter_;
    if (!is_valid())
        report_no_skin();
    if (find_form(form))
        return cached_form_record_;
    report_no_form(form);
}

bool PropertiesImpl::find_kind(const String& kind)
{
    if (kind == cached_kind_name_)
        return cached_kind_record_ != nullptr;
    // The name is stored again only after a successful search, so a failed lookup is never taken
    // for a cached one and is searched anew next time.
    cached_kind_name_.clear();
    cached_kind_record_ = find_record_in_tree(buffer_.data(), u32(header_, kinds_root_at), kind, compare_counter_);
    if (cached_kind_record_ == nullptr)
        return false;
    cached_kind_name_ = kind;
    return true;
}

// The cache key is the requested name, not the full name of the variant chosen for it.
bool PropertiesImpl::find_form(const String& form)
{
    if (form == cached_form_name_)
        return cached_form_record_ != nullptr;
    cached_form_record_ = nullptr;
    cached_form_name_.clear();
    // Controls belong to a form variant, so the cached control must go with the form; otherwise
    // the same control name on another form would return the old record.
    cached_control_record_ = nullptr;
    cached_control_name_.clear();
    if (form.empty())
        return false;
    form_trace_.clear();
    Point best;
    choose_form_variant(u32(header_, forms_root_at), form, best);
    if (cached_form_record_ == nullptr)
        return false;
    cached_form_name_ = form;
    return true;
}

// Every form of the skin, in pre-order, through an explicit stack; among
// the variants whose names begin with the requested name and that serve
// this device, the largest that fits its area wins, ties going to the one
// met later.
void PropertiesImpl::choose_form_variant(std::uint32_t record, const String& requested, Point& best)
{
    std::vector<std::uint32_t> pending;
    if (record != 0)
        pending.push_back(record);
    while (!pending.empty()) {
        const std::uint8_t* form = buffer_.data() + pending.back();
        pending.pop_back();
        // The right child is pushed first so that the left one is popped first. The whole tree is
        // visited because a prefix can match several names.
        if (const std::uint32_t right = u32(form, record_right_at); right != 0)
            pending.push_back(right);
        if (const std::uint32_t left = u32(form, record_left_at); left != 0)
            pending.push_back(left);

        const SkinText name(buffer_.data() + u32(form, record_name_at));
        if (!name.starts_with(requested)) {
            form_trace_ << u"-" << name.to_string() << u"\n";
            continue;
        }
        Point size;
        String devices;
        std::int32_t fullscreen = 0;
        // read_point applies the skin's scale, so the size compares directly with the area in
        // screen pixels.
        read_point(form, u"Size", size);
        read_string(form, u"Devices", devices);
        read_integer(form, u"Fullscreen", fullscreen);
        form_trace_ << u"+" << name.to_string() << u" Size=" << size.x << u" " << size.y << u" Devices=" << devices;
        const Point area = fullscreen != 0 ? screen_size_ : workarea_;
        if (good_for_device(devices)) {
            form_trace_ << u" good_for_device";
            // Width decides before height: in a 240 by 320 area, a 240 by 80 variant beats one of
            // 200 by 300.
            if (size.x <= area.x && size.y <= area.y && (size.x > best.x || (size.x == best.x && size.y >= best.y))) {
                cached_form_record_ = form;
                best = size;
            }
        }
        form_trace_ << u"\n";
    }
}

bool PropertiesImpl::find_control(const String& form, const String& control)
{
    if (!find_form(form))
        return false;
    // find_form has just dropped the cached control if the form changed, so comparing the control
    // name alone is enough.
    if (control == cached_control_name_ && cached_control_record_ != nullptr)
        return true;
    cached_control_name_.clear();
    cached_control_record_ =
        find_record_in_tree(buffer_.data(), u32(cached_form_record_, form_controls_root_at), control, compare_counter_);
    if (cached_control_record_ == nullptr)
        return false;
    cached_control_name_ = control;
    return true;
}

int PropertiesImpl::child_count(const String& form)
{
    if (!is_valid())
        report_no_skin();
    if (!find_form(form))
        report_no_form(form);
    // The file check bounded the count by the file's size.
    return static_cast<int>(u32(cached_form_record_, form_child_count_at));
}

std::pair<String, String> PropertiesImpl::child(const String& form, int index)
{
    // This call also sets cached_form_record_, which the entry address below depends on.
    const int count = child_count(form);
    if (index < 0 || index >= count)
        return {};
    const std::uint8_t* entry = cached_form_record_ + form_children_at + child_entry_size * index;
    // An entry holds two 16-bit offsets from the start of the buffer, the name's and then the
    // kind's.
    return {SkinText(buffer_.data() + u16(entry, 0)).to_string(), SkinText(buffer_.data() + u16(entry, 2)).to_string()};
}

// At scale 2, a value of 2000000000 gives 2147483647 instead of 4000000000.
std::int32_t PropertiesImpl::scaled(std::int32_t value) const
{
    // Held to the 32-bit range rather than wrapped by a large value.
    const std::int64_t product = std::int64_t{value} * scale_;
    if (product > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (product < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(product);
}

// Gives the stored number without scaling. When the node is absent, out is left as it was, which
// the other read methods also do.
bool PropertiesImpl::read_integer(const std::uint8_t* record, const String& name, std::int32_t& out)
{
    const std::uint8_t* node = find_integer_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    out = i32(node, integer_value_at);
    return true;
}

bool PropertiesImpl::read_scaled_integer(const std::uint8_t* record, const String& name, std::int32_t& out)
{
    std::int32_t value = 0;
    if (!read_integer(record, name, value))
        return false;
    out = scaled(value);
    return true;
}

namespace {

// A coordinate of the file at the scale: as a double, truncated. 16-bit
// values times at most 4 stay far inside the 32-bit range.
std::int32_t scale_coordinate(int value, int scale) { return static_cast<std::int32_t>(double(value) * scale); }

} // namespace

bool PropertiesImpl::read_point(const std::uint8_t* record, const String& name, Point& out)
{
    const std::uint8_t* node = find_point_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    // The second coordinate lies two bytes after the first; a stored (-5, 12) becomes (-10, 24) at
    // scale 2.
    out = {scale_coordinate(i16(node, point_x_at), scale_), scale_coordinate(i16(node, point_x_at + 2), scale_)};
    return true;
}

bool PropertiesImpl::read_string(const std::uint8_t* record, const String& name, String& out)
{
    const std::uint8_t* node = find_string_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    out = SkinText(buffer_.data() + u16(node, string_value_at)).to_string();
    return true;
}

bool PropertiesImpl::read_picture(const std::uint8_t* record, const String& name, Picture& out)
{
    const std::uint8_t* node = find_picture_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    out = pictures_[node[picture_index_at]];
    // Corners are pairs of unsigned 16-bit values, 4 bytes apart, so corner 2 starts 8 bytes in.
    // They are set after the assignment above, which would otherwise overwrite them.
    auto corner = [&](int i) {
        const std::size_t at = picture_corners_at + 4 * static_cast<std::size_t>(i);
        return Point{scale_coordinate(u16(node, at), scale_), scale_coordinate(u16(node, at + 2), scale_)};
    };
    out.set_a(corner(0));
    out.set_b(corner(1));
    out.set_c(corner(2));
    out.set_d(corner(3));
    out.set_stretch(node[picture_stretch_at] != 0);
    return true;
}

bool PropertiesImpl::read_color(const std::uint8_t* record, const String& name, Colour& out)
{
    const std::uint8_t* node = find_color_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    const std::uint8_t* bytes = node + color_bytes_at;
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

bool PropertiesImpl::read_font(const std::uint8_t* record, const String& name, Font& out)
{
    const std::uint8_t* node = find_font_node(buffer_.data(), record, name, compare_counter_);
    if (node == nullptr)
        return false;
    // No scaling is needed here, because load_fonts created each font with the scale.
    out = fonts_[static_cast<std::size_t>(i32(node, font_index_at))];
    return true;
}

void PropertiesImpl::report_no_skin() const
{
    String text;
    text << u"Skin file {" << skin_path_ << u"} was invalid, but no check_version performed";
    gluck(u"report_no_skin", text);
}

void PropertiesImpl::report_no_kind(const String& kind) const
{
    String text;
    text << u"Skin file {" << skin_path_ << u"} has no kind {" << kind << u"}";
    gluck(u"report_no_form", text);
}

void PropertiesImpl::report_no_control(const String& form, const String& control) const
{
    String text;
    text << u"Skin file {" << skin_path_ << u"} form {" << form << u"} has no control {" << control << u"}";
    gluck(u"report_no_control", text);
}

// The list is the trace of the last walk over the forms, so call this right after find_form fails.
// Lines with a plus matched the requested prefix, those with a minus did not.
void PropertiesImpl::report_no_form(const String& form) const
{
    String text;
    text << u"Skin file {" << skin_path_ << u"} has no form {" << form << u"} for workarea_size=" << workarea_.x << u" "
         << workarea_.y << u". list of all forms:\n"
         << form_trace_;
    gluck(u"report_no_form", text);
}
