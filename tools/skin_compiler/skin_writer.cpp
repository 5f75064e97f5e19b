/*
 * Lays out a SkinDescription as the bytes of a skin file. SkinWriter first gathers the picture and
 * font lists, then arranges the records as search trees, then gives each text and each record its
 * offset, and only then writes into a buffer of the final size. That order matters because the
 * records refer to texts and to one another by offset. The laid records point into the
 * description, which must stay alive and unchanged meanwhile. A broken limit or a duplicate name
 * throws WriteError, which write_skin_file returns as its message.
 */
#include "tools/skin_compiler/skin_writer.h"

#include "skin/skin_file_check.h"
#include "skin/skin_format.h"
#include "skin/skin_text.h"

#include <algorithm>
#include <map>

using namespace skin_format;

namespace {

class WriteError {
public:
    explicit WriteError(std::string message) : message(std::move(message)) {}
    std::string message;
};

// For messages only: each unit outside ASCII becomes one question mark, so a character stored as
// two units shows as two.
std::string narrow(const String& text)
{
    std::string out;
    for (const char16_t unit : text)
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

bool name_less(const String& a, const String& b) { return compare_skin_names(a, b) < 0; }

// Returns pointers to the properties in the order of compare_skin_names. Sorting puts equal names
// side by side, so comparing neighbours finds every duplicate. What that comparison calls equal is
// a duplicate, and it is checked per type: an integer and a point may share a name.
template <typename Property>
std::vector<const Property*> sorted_table(const std::vector<Property>& properties, const char* type,
                                          const SkinRecordDescription& record)
{
    std::vector<const Property*> table;
    for (const Property& property : properties)
        table.push_back(&property);
    std::stable_sort(table.begin(), table.end(),
                     [](const Property* a, const Property* b) { return name_less(a->name, b->name); });
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (compare_skin_names(table[i - 1]->name, table[i]->name) == 0)
            throw WriteError("line " + std::to_string(record.line) + ": " + narrow(record.name) + " has the " + type +
                             " property " + narrow(table[i]->name) + " twice");
    }
    return table;
}

// A record as it is laid out: its place, its links and its sorted tables.
struct LaidRecord {
    const SkinRecordDescription* record = nullptr;
    bool form = false;
    std::uint32_t offset = 0;
    int left = -1; // indices into the laid records
    int right = -1;
    int controls_root = -1;
    std::vector<const SkinIntegerProperty*> integers;
    std::vector<const SkinPointProperty*> points;
    std::vector<const SkinStringProperty*> strings;
    std::vector<const SkinPictureProperty*> pictures;
    std::vector<const SkinColorProperty*> colors;
    std::vector<const SkinFontProperty*> fonts;
    std::uint32_t table_begin[node_type_count] = {};

    // The order integer, point, string, picture, color, font is shared with table_begin,
    // node_sizes and write_nodes; a change in one has to be made in all.
    std::size_t table_count(int type) const
    {
        const std::size_t counts[] = {integers.size(), points.size(), strings.size(),
                                      pictures.size(), colors.size(), fonts.size()};
        return counts[type];
    }
};

class SkinWriter {
public:
    explicit SkinWriter(const SkinDescription& skin) : skin_(skin) {}

    std::vector<std::uint8_t> write()
    {
        collect_lists();
        const int forms_root = lay_tree(skin_.forms, true, "form");
        const int kinds_root = lay_tree(skin_.kinds, false, "kind");
        pool_texts();
        place_records();

        // Filling with zeros does part of the work: the ends of texts, unused resolution slots and
        // other bytes not written later rely on it.
        bytes_.assign(end_, 0);
        write_header(forms_root, kinds_root);
        for (const LaidRecord& record : laid_)
            write_record(record);
        return std::move(bytes_);
    }

private:
    // The picture and font lists: each name once, in order of first use.
    void collect_lists()
    {
        auto collect = [this](const SkinRecordDescription& record) {
            for (const SkinPictureProperty& picture : record.pictures)
                add_to_list(pictures_, picture.picture);
            for (const SkinFontProperty& font : record.fonts)
                add_to_list(fonts_, font.spec);
        };
        for (const SkinRecordDescription& form : skin_.forms) {
            collect(form);
            for (const SkinRecordDescription& control : form.controls)
                collect(control);
        }
        for (const SkinRecordDescription& kind : skin_.kinds)
            collect(kind);
        // Indices 0 to 255 fit the byte, so 256 pictures are the most. Fonts have no such limit
        // because their index takes four bytes.
        if (pictures_.size() > 256)
            throw WriteError("more than 256 pictures: a picture node indexes its list with one byte");
    }

    static void add_to_list(std::vector<String>& list, const String& text)
    {
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }

    // Gives the position of text in list. It would give the list's size for a text not in it, so
    // collect_lists has to visit every record that write_nodes will write.
    static int list_index(const std::vector<String>& list, const String& text)
    {
        return static_cast<int>(std::find(list.begin(), list.end(), text) - list.begin());
    }

    // A balanced search tree of the records, laid out root first, then the
    // left subtree, then the right one; a form's controls follow it.
    int lay_tree(const std::vector<SkinRecordDescription>& records, bool forms, const char* what)
    {
        std::vector<const SkinRecordDescription*> sorted;
        for (const SkinRecordDescription& record : records)
            sorted.push_back(&record);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto* a, const auto* b) { return name_less(a->name, b->name); });
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (compare_skin_names(sorted[i - 1]->name, sorted[i]->name) == 0)
                throw WriteError("line " + std::to_string(sorted[i]->line) + ": " + what + " " +
                                 narrow(sorted[i]->name) + " is given twice");
        }
        return lay_range(sorted, 0, sorted.size(), forms);
    }

    int lay_range(const std::vector<const SkinRecordDescription*>& sorted, std::size_t first, std::size_t last,
                  bool forms)
    {
        if (first == last)
            return -1;
        // The middle record becomes the root of its range, which keeps the depth near the
        // logarithm of the count. Five names a to e give c as root, b and e below it, then a under
        // b and d under e; they are laid in the order c, b, a, e, d.
        const std::size_t middle = first + (last - first) / 2;
        const int index = lay_record(*sorted[middle], forms);
        const int left = lay_range(sorted, first, middle, forms);
        const int right = lay_range(sorted, middle + 1, last, forms);
        // The links are set by index after both subtrees are laid, since a reference taken earlier
        // could dangle once laid_ has grown.
        laid_[index].left = left;
        laid_[index].right = right;
        return index;
    }

    int lay_record(const SkinRecordDescription& record, bool form)
    {
        if (record.name.size() > static_cast<std::size_t>(max_skin_name_units))
            throw WriteError("line " + std::to_string(record.line) + ": the name " + narrow(record.name) +
                             " is longer than " + std::to_string(max_skin_name_units) + " units");
        LaidRecord laid;
        laid.record = &record;
        laid.form = form;
        laid.integers = sorted_table(record.integers, "integer", record);
        laid.points = sorted_table(record.points, "point", record);
        laid.strings = sorted_table(record.strings, "string", record);
        laid.pictures = sorted_table(record.pictures, "picture", record);
        laid.colors = sorted_table(record.colors, "color", record);
        laid.fonts = sorted_table(record.fonts, "font", record);
        // The index is taken and the record pushed before its controls are laid, so the form comes
        // ahead of them. Controls are laid with form false and so get the plain record size and no
        // child entries.
        const int index = static_cast<int>(laid_.size());
        laid_.push_back(std::move(laid));
        if (form) {
            const int controls = lay_tree(record.controls, false, "control");
            laid_[index].controls_root = controls;
        }
        return index;
    }

    // Every name and text in one pool, each once, in the order the laid
    // records first use them.
    void pool_texts()
    {
        // Offsets count from the start of the file. The list texts come right after the header,
        // pictures then fonts, and write_header has to walk them in the same order with the same
        // sizes.
        std::uint32_t at = header_size;
        for (const String& text : pictures_)
            at += text_bytes(text);
        for (const String& text : fonts_)
            at += text_bytes(text);
        string_area_end_ = at;
        auto pool = [this, &at](const String& text) {
            // emplace leaves an existing entry alone, so a repeated text keeps its first offset
            // and takes no more room. The order list can point at the keys because a map does not
            // move them when it grows.
            if (pool_.emplace(text, at).second) {
                pool_order_.push_back(&pool_.find(text)->first);
                at += text_bytes(text);
            }
        };
        for (const LaidRecord& record : laid_) {
            pool(record.record->name);
            for (const auto* p : record.integers)
                pool(check_name(p->name, *record.record));
            for (const auto* p : record.points)
                pool(check_name(p->name, *record.record));
            for (const auto* p : record.strings) {
                pool(check_name(p->name, *record.record));
                pool(p->value);
            }
            for (const auto* p : record.pictures)
                pool(check_name(p->name, *record.record));
            for (const auto* p : record.colors)
                pool(check_name(p->name, *record.record));
            for (const auto* p : record.fonts)
                pool(check_name(p->name, *record.record));
            for (const auto& [name, kind] : record.record->children) {
                pool(name);
                pool(kind);
            }
        }
        // Nodes and child entries store text offsets in two bytes. Even an empty text takes two
        // bytes, so with an end of at most 65536 the last one starts at 65534 or earlier.
        if (at > 65536)
            throw WriteError("the names and texts take " + std::to_string(at) +
                             " bytes: 16-bit offsets reach only the first 65536");
        records_at_ = at;
    }

    static const String& check_name(const String& name, const SkinRecordDescription& record)
    {
        if (name.size() > static_cast<std::size_t>(max_skin_name_units))
            throw WriteError("line " + std::to_string(record.line) + ": the property name " + narrow(name) +
                             " is longer than " + std::to_string(max_skin_name_units) + " units");
        return name;
    }

    // Two bytes a unit plus a terminating zero unit: "ab" takes 6 bytes, an empty text 2.
    static std::uint32_t text_bytes(const String& text) { return static_cast<std::uint32_t>(2 * (text.size() + 1)); }

    void place_records()
    {
        // The sum is kept in 64 bits so that large tables are compared with the limit instead of
        // wrapping round.
        std::uint64_t at = records_at_;
        for (LaidRecord& record : laid_) {
            record.offset = static_cast<std::uint32_t>(at);
            // A form's size includes its child entries, which lie between its fixed part and its
            // tables. The six tables follow back to back, and an empty one starts where the next
            // does.
            at += record.form ? form_children_at + child_entry_size * record.record->children.size() : record_size;
            for (int type = 0; type < node_type_count; ++type) {
                record.table_begin[type] = static_cast<std::uint32_t>(at);
                at += record.table_count(type) * node_sizes[type];
            }
            if (at > static_cast<std::uint64_t>(max_file_size))
                throw WriteError("the skin would be larger than " + std::to_string(max_file_size) + " bytes");
        }
        end_ = static_cast<std::size_t>(at);
    }

    // Writes the low octets of value, lowest first: 0x1234 in two octets becomes 34 12. Signed
    // values are cast to unsigned by the callers, so -2 as a 16-bit coordinate becomes FE FF.
    void put(std::size_t at, std::uint32_t value, int octets)
    {
        for (int i = 0; i < octets; ++i, value >>= 8)
            bytes_[at + i] = static_cast<std::uint8_t>(value & 0xFF);
    }

    void put_text(std::size_t at, const String& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            put(at + 2 * i, text[i], 2);
    }

    // 0 can stand for "no record" because the header occupies the start of the file and no record
    // lies there.
    std::uint32_t offset_of(int index) const { return index < 0 ? 0 : laid_[index].offset; }
    // at() throws for a text that was not pooled, and that exception is not a WriteError, so a new
    // kind of text has to be added to pool_texts before it is written.
    std::uint32_t pooled(const String& text) const { return pool_.at(text); }

    void write_header(int forms_root, int kinds_root)
    {
        for (int i = 0; i < 4; ++i)
            put(magic_at + 2 * i, magic[i], 2);
        put_text(skin_name_at, skin_.name);
        put(forms_root_at, offset_of(forms_root), 4);
        put(kinds_root_at, offset_of(kinds_root), 4);
        put(picture_count_at, static_cast<std::uint32_t>(pictures_.size()), 4);
        put(font_count_at, static_cast<std::uint32_t>(fonts_.size()), 4);
        put(string_area_at, header_size, 4);
        // No count of resolutions is written. The loop relies on the parser's limit of 32.
        for (std::size_t i = 0; i < skin_.resolutions.size(); ++i) {
            put(resolutions_at + i * resolution_size, static_cast<std::uint32_t>(skin_.resolutions[i].width), 4);
            put(resolutions_at + i * resolution_size + 4, static_cast<std::uint32_t>(skin_.resolutions[i].height), 4);
        }
        put_text(devices_at, skin_.devices);
        std::size_t at = header_size;
        for (const auto* list : {&pictures_, &fonts_}) {
            for (const String& text : *list) {
                put_text(at, text);
                at += text_bytes(text);
            }
        }
        for (const String* text : pool_order_)
            put_text(pooled(*text), *text);
    }

    void write_record(const LaidRecord& laid)
    {
        const std::size_t at = laid.offset;
        put(at + record_left_at, offset_of(laid.left), 4);
        put(at + record_right_at, offset_of(laid.right), 4);
        put(at + record_name_at, pooled(laid.record->name), 4);
        for (int type = 0; type < node_type_count; ++type) {
            // Each table is given by two four-byte offsets, its begin and the place just after its
            // last node; they are equal when the table is empty.
            put(at + record_tables_at + 8 * type, laid.table_begin[type], 4);
            put(at + record_tables_at + 8 * type + 4,
                laid.table_begin[type] + static_cast<std::uint32_t>(laid.table_count(type) * node_sizes[type]), 4);
        }
        if (laid.form) {
            put(at + form_controls_root_at, offset_of(laid.controls_root), 4);
            put(at + form_child_count_at, static_cast<std::uint32_t>(laid.record->children.size()), 4);
            std::size_t child = at + form_children_at;
            for (const auto& [name, kind] : laid.record->children) {
                put(child, pooled(name), 2);
                put(child + 2, pooled(kind), 2);
                child += child_entry_size;
            }
        }
        write_nodes(laid);
    }

    void write_nodes(const LaidRecord& laid)
    {
        // One position runs through all six tables without being reset. This works because
        // place_records put them next to each other in this order, and each step has to match the
        // node size counted there. Each node opens with the two-byte offset of its name.
        std::size_t at = laid.table_begin[0];
        for (const auto* p : laid.integers) {
            put(at, pooled(p->name), 2);
            put(at + integer_value_at, static_cast<std::uint32_t>(p->value), 4);
            at += node_size(NodeType::integer);
        }
        for (const auto* p : laid.points) {
            put(at, pooled(p->name), 2);
            put(at + point_x_at, static_cast<std::uint16_t>(p->x), 2);
            put(at + point_x_at + 2, static_cast<std::uint16_t>(p->y), 2);
            at += node_size(NodeType::point);
        }
        for (const auto* p : laid.strings) {
            put(at, pooled(p->name), 2);
            put(at + string_value_at, pooled(p->value), 2);
            at += node_size(NodeType::string);
        }
        for (const auto* p : laid.pictures) {
            put(at, pooled(p->name), 2);
            for (int i = 0; i < 8; ++i)
                put(at + picture_corners_at + 2 * i, p->corners[i], 2);
            put(at + picture_index_at, static_cast<std::uint32_t>(list_index(pictures_, p->picture)), 1);
            put(at + picture_stretch_at, p->stretch ? 1 : 0, 1);
            at += node_size(NodeType::picture);
        }
        for (const auto* p : laid.colors) {
            put(at, pooled(p->name), 2);
            for (int i = 0; i < 4; ++i)
                put(at + color_bytes_at + i, p->bytes[i], 1);
            at += node_size(NodeType::color);
        }
        for (const auto* p : laid.fonts) {
            put(at, pooled(p->name), 2);
            put(at + font_index_at, static_cast<std::uint32_t>(list_index(fonts_, p->spec)), 4);
            at += node_size(NodeType::font);
        }
    }

    const SkinDescription& skin_;
    std::vector<String> pictures_;
    std::vector<String> fonts_;
    // Records are appended and not removed or reordered, so an index handed out while the trees
    // are built stays right.
    std::vector<LaidRecord> laid_;
    std::map<String, std::uint32_t> pool_;
    std::vector<const String*> pool_order_;
    std::uint32_t string_area_end_ = 0;
    std::uint32_t records_at_ = 0;
    std::size_t end_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

std::variant<std::vector<std::uint8_t>, std::string> write_skin_file(const SkinDescription& skin)
{
    try {
        return SkinWriter(skin).write();
    } catch (const WriteError& error) {
        return error.message;
    }
}
