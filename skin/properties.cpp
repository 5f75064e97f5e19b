/*
 * Answers lookups of skin values by form, control and name, and changes skin and language at run
 * time. A getter finds a record through impl_, reads a node of the wanted type from it and falls
 * back to the caller's default; get_string and get_form_string also pass found text through the
 * language table. The loading functions and swap replace impl_ or language_ and then have
 * refresh_skin update the live forms that use the object. The version and name checks leave the
 * loaded skin alone.
 */
#include "skin/properties.h"

#include "skin/forms_layer.h"
#include "skin/properties_impl.h"
#include "skin/skin_file_check.h"
#include "skin/skin_header.h"
#include "skin/skin_header_file.h"
#include "skin/skin_source.h"

#include "runtime/log.h"
#include "runtime/stopwatch.h"
#include "runtime/text_sink.h"

#include <optional>

Properties::Properties() : impl_(std::make_unique<PropertiesImpl>()), language_(std::make_unique<StringTable>()) {}

Properties::Properties(const String& skin_path, Point screen_size)
    : impl_(std::make_unique<PropertiesImpl>(skin_path, screen_size)), language_(std::make_unique<StringTable>())
{}

Properties::~Properties()
{
    // Releases the language table before the skin, whatever order the members are declared in.
    language_.reset();
    impl_.reset();
}

namespace {

// Pointer to one of the typed read functions of PropertiesImpl; T follows from the function
// passed, so one read_node serves every value type.
template <typename T>
using NodeReader = bool (PropertiesImpl::*)(const std::uint8_t* record, const String& name, T& out);

// A node of a record, or nothing when the record or the node is missing.
template <typename T>
std::optional<T> read_node(PropertiesImpl& impl, NodeReader<T> read, const std::uint8_t* record, const String& name)
{
    T value{};
    // The null test comes first, so a reader is never called without a record. A failed read
    // discards value, even if the reader has written to it.
    if (record == nullptr || !(impl.*read)(record, name, value))
        return std::nullopt;
    return value;
}

// The cursor a skin text names, or the default.
Cursor cursor_of(const std::optional<String>& text, Cursor default_value)
{
    Cursor cursor;
    if (text && cursor.parse(text->data(), text->data() + text->size()))
        return cursor;
    return default_value;
}

} // namespace

// The getters: the record (fatal when it is missing), then the node, or
// the default as it was given. Strings go through the language table.

Colour Properties::get_color(const String& form, const String& control, const String& name, Colour default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_color, impl_->find_record(form, control), name)
        .value_or(default_value);
}

String Properties::get_string(const String& form, const String& control, const String& name,
                              const String& default_value) const
{
    const auto text = read_node(*impl_, &PropertiesImpl::read_string, impl_->find_record(form, control), name);
    // Only text found in the skin is translated; a caller who wants the default translated must do
    // so beforehand.
    return text ? translate(*text) : default_value;
}

std::int32_t Properties::get_integer(const String& form, const String& control, const String& name,
                                     std::int32_t default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_integer, impl_->find_record(form, control), name)
        .value_or(default_value);
}

std::int32_t Properties::get_scaled_integer(const String& form, const String& control, const String& name,
                                            std::int32_t default_value) const
{
    // Only a value from the skin passes through the scaled reader; the default must already be in
    // the units the caller wants.
    return read_node(*impl_, &PropertiesImpl::read_scaled_integer, impl_->find_record(form, control), name)
        .value_or(default_value);
}

Point Properties::get_point(const String& form, const String& control, const String& name, Point default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_point, impl_->find_record(form, control), name)
        .value_or(default_value);
}

Picture Properties::get_picture(const String& form, const String& control, const String& name,
                                const Picture& default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_picture, impl_->find_record(form, control), name)
        .value_or(default_value);
}

Font Properties::get_font(const String& form, const String& control, const String& name,
                          const Font& default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_font, impl_->find_record(form, control), name)
        .value_or(default_value);
}

Cursor Properties::get_cursor(const String& form, const String& control, const String& name, Cursor default_value) const
{
    // A cursor is stored as text. It is read directly and not through get_string, so the language
    // table cannot alter it.
    return cursor_of(read_node(*impl_, &PropertiesImpl::read_string, impl_->find_record(form, control), name),
                     default_value);
}

// The form getters differ from those above only in the lookup: find_form_record takes the form
// alone, with no control.
Colour Properties::get_form_color(const String& form, const String& name, Colour default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_color, impl_->find_form_record(form), name).value_or(default_value);
}

String Properties::get_form_string(const String& form, const String& name, const String& default_value) const
{
    const auto text = read_node(*impl_, &PropertiesImpl::read_string, impl_->find_form_record(form), name);
    return text ? translate(*text) : default_value;
}

std::int32_t Properties::get_form_integer(const String& form, const String& name, std::int32_t default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_integer, impl_->find_form_record(form), name)
        .value_or(default_value);
}

std::int32_t Properties::get_form_scaled_integer(const String& form, const String& name,
                                                 std::int32_t default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_scaled_integer, impl_->find_form_record(form), name)
        .value_or(default_value);
}

Point Properties::get_form_point(const String& form, const String& name, Point default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_point, impl_->find_form_record(form), name).value_or(default_value);
}

Picture Properties::get_form_picture(const String& form, const String& name, const Picture& default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_picture, impl_->find_form_record(form), name)
        .value_or(default_value);
}

Font Properties::get_form_font(const String& form, const String& name, const Font& default_value) const
{
    return read_node(*impl_, &PropertiesImpl::read_font, impl_->find_form_record(form), name).value_or(default_value);
}

Cursor Properties::get_form_cursor(const String& form, const String& name, Cursor default_value) const
{
    return cursor_of(read_node(*impl_, &PropertiesImpl::read_string, impl_->find_form_record(form), name),
                     default_value);
}

int Properties::child_count(const String& form) const { return impl_->child_count(form); }

std::pair<String, String> Properties::child(const String& form, int index) const { return impl_->child(form, index); }

// The language is replaced first and without a refresh of its own, so the single refresh in
// load_skin shows new texts and new skin together.
void Properties::set_skin(const String& skin_path, const String& language_path, Point screen_size)
{
    language_ = std::make_unique<StringTable>(language_path);
    load_skin(skin_path, screen_size);
}

void Properties::load_skin(const String& skin_path, Point screen_size)
{
    // The new skin is built before the old one is destroyed, so skin_path may refer to the old
    // one's path, as when reloading with skin_path().
    impl_ = std::make_unique<PropertiesImpl>(skin_path, screen_size);
    refresh_skin();
}

// Returns false when the table cannot be loaded; the current language then stays and no form is
// refreshed.
bool Properties::load_language(const String& language_path)
{
    auto table = std::make_unique<StringTable>();
    if (!table->load(language_path))
        return false;
    language_ = std::move(table);
    refresh_skin();
    return true;
}

void Properties::refresh_skin()
{
    const Stopwatch stopwatch;
    get_log() << u"Properties::refresh_skin() " << impl_->skin_path() << u"\n";
    // Cleared first, so the counters logged below cover this refresh alone.
    impl_->reset_counters();
    FormsLayer& forms = FormsLayer::current();
    for (int i = 0; i < forms.live_form_count(); ++i) {
        // Forms are matched by the object's address; a form that uses another Properties is
        // skipped.
        if (forms.form_properties(i) == this)
            forms.refresh_form_skin(i);
    }
    get_log() << u"elapsed=" << stopwatch.elapsed() << u"\n";
    get_log() << u"CompareCounter=" << impl_->compare_counter() << u"\n";
    get_log() << u"PropertyCounter=" << impl_->property_counter() << u"\n";
    get_log() << u"FoundPropertyCounter=" << impl_->found_property_counter() << u"\n";
}

// Both halves change places before either refresh, so no form is refreshed with the skin of one
// object and the language of the other. Forms stay with their object and take on its new contents.
void Properties::swap(Properties& other)
{
    swap_impl(other);
    swap_language(other);
    refresh_skin();
    other.refresh_skin();
}

// Exchanges the skins without a refresh; a caller other than swap has to run refresh_skin on both
// objects.
void Properties::swap_impl(Properties& other) { impl_.swap(other.impl_); }

void Properties::swap_language(Properties& other) { language_.swap(other.language_); }

String Properties::translate(const String& key, const String& default_value) const
{
    return language_->get(key, default_value);
}

// The key is passed as its own default, so text without a translation comes back unchanged.
String Properties::translate(const String& key) const { return language_->get(key, key); }

int Properties::scale() const { return impl_->scale(); }

String Properties::skin_name() const { return impl_->is_valid() ? header_skin_name(impl_->header()) : String(); }

const String& Properties::skin_path() const { return impl_->skin_path(); }

const String& Properties::language_path() const { return language_->path(); }

bool Properties::is_valid() const { return impl_->is_valid(); }

bool Properties::check_version(const String& skin_name, Point screen_size) const
{
    // match_resolution also reports through scale and design; only its yes or no is used here.
    int scale = 1;
    Point design;
    return PropertiesImpl::match_resolution(impl_->header(), skin_name, screen_size, scale, design);
}

bool Properties::check_version(const String& skin_path, const String& skin_name, Point screen_size)
{
    ByteBuffer bytes;
    // Each test runs only if the one before passed, so match_resolution sees only bytes that were
    // read, have a valid header and show no fault.
    if (read_skin_source(skin_path, bytes) != SkinSourceResult::read ||
        !is_valid_skin_header(bytes.data(), bytes.length()) ||
        !find_skin_file_fault(bytes.data(), bytes.length()).empty())
        return false;
    int scale = 1;
    Point design;
    return PropertiesImpl::match_resolution(bytes.data(), skin_name, screen_size, scale, design);
}

String Properties::read_skin_name(const String& skin_path)
{
    const SkinHeaderFile header(skin_path);
    // The name is built while the local header object still exists; a null header gives an empty
    // name.
    return header.header() != nullptr ? header_skin_name(header.header()) : String();
}
