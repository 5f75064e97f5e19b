/*
 * Walks a skin file from its root offsets and returns the first fault as text, or an empty string.
 * The string area comes first, then the forms, kinds and controls trees; the walk collects their
 * non-empty tables and child-entry arrays in one sorted set, and the controls roots in a list.
 * Only then are those regions tested for overlap and read node by node, so a table shared by
 * several records is read once. Offsets taken from the file are tested against its size before
 * they are followed.
 */
#include "skin/skin_file_check.h"

#include "skin/skin_format.h"
#include "skin/skin_text.h"

#include "runtime/text_operators.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using namespace skin_format;

namespace {

// What a region of the file holds: one of the six node types, or child
// entries.
constexpr int child_entries_region = node_type_count;

// A half-open range [begin, end). The kind takes part in the order, so the set merges only
// identical uses: an integer and a font table over the same bytes stay two regions and are
// reported as overlapping.
struct Region {
    std::uint32_t begin;
    std::uint32_t end;
    int kind;

    friend bool operator<(const Region& a, const Region& b)
    {
        return std::tie(a.begin, a.end, a.kind) < std::tie(b.begin, b.end, b.kind);
    }
};

class SkinFileChecker {
public:
    SkinFileChecker(const std::uint8_t* bytes, int size)
        : bytes_(bytes), size_(static_cast<std::uint32_t>(size)), visited_(static_cast<std::size_t>(size)),
          text_known_(static_cast<std::size_t>(size))
    {}

    String fault()
    {
        check_string_area();
        if (fault_.empty())
            check_tree(u32(bytes_, forms_root_at), true, u"forms");
        if (fault_.empty())
            check_tree(u32(bytes_, kinds_root_at), false, u"kinds");
        // Controls trees found while walking the forms; the list grows
        // only through forms, which were all walked above.
        for (std::size_t i = 0; fault_.empty() && i < controls_roots_.size(); ++i)
            check_tree(controls_roots_[i], false, u"controls");
        if (fault_.empty())
            check_regions_apart();
        for (auto it = regions_.begin(); fault_.empty() && it != regions_.end(); ++it)
            check_region(*it);
        return fault_;
    }

private:
    bool fail(const char* what, std::uint32_t at)
    {
        if (fault_.empty())
            fault_ << what << " at offset " << static_cast<int>(at);
        return false;
    }

    // Subtracts instead of adding, so no sum can wrap. With size_ 1000, at 960 and count 60, the
    // second test is 60 <= 40 and the range does not fit.
    bool fits(std::uint64_t at, std::uint64_t count) const { return at <= size_ && count <= size_ - at; }

    // The end (the NUL's offset) of a terminated text, or size_ when the
    // file ends first or the text is longer than `max_units`.
    std::uint32_t text_end(std::uint32_t at, std::uint64_t max_units) const
    {
        std::uint64_t units = 0;
        for (std::uint64_t p = at; p + 1 < size_; p += 2, ++units) {
            // A name of exactly 256 units passes: its NUL is met when units is 256, and only 257
            // breaks the scan.
            if (units > max_units)
                break;
            if (u16(bytes_, p) == 0)
                return static_cast<std::uint32_t>(p);
        }
        return size_;
    }

    bool name_ok(std::uint32_t at) { return text_end(at, max_skin_name_units) < size_; }

    // A text of any length. Each offset is scanned at most once: a scan
    // marks every start it passes, and stops at a start already known.
    bool text_ok(std::uint32_t at)
    {
        // Reaching a known start ends the scan too, since a NUL inside the file is already proven
        // from there. Starts are two bytes apart, so texts at odd and even offsets have separate
        // marks.
        std::uint64_t p = at;
        while (p + 1 < size_ && !text_known_[p] && u16(bytes_, p) != 0)
            p += 2;
        if (p + 1 >= size_)
            return false;
        for (std::uint64_t q = at; q <= p; q += 2)
            text_known_[q] = true;
        return true;
    }

    void check_string_area()
    {
        // The sum and the running offset are 64-bit, so neither large counts nor the step past a
        // last NUL can wrap. A huge count still ends early, because each text takes at least two
        // bytes.
        const std::uint64_t texts =
            static_cast<std::uint64_t>(u32(bytes_, picture_count_at)) + u32(bytes_, font_count_at);
        std::uint64_t at = u32(bytes_, string_area_at);
        for (std::uint64_t i = 0; i < texts; ++i) {
            const std::uint32_t end = at < size_ ? text_end(static_cast<std::uint32_t>(at), size_) : size_;
            if (end >= size_) {
                fail("the picture and font names run out of the file", static_cast<std::uint32_t>(at));
                return;
            }
            at = static_cast<std::uint64_t>(end) + 2;
        }
    }

    // Records, in order, through an explicit stack: the walk is as deep
    // as the tree, however the tree was written.
    void check_tree(std::uint32_t root, bool forms, const char16_t* tree)
    {
        std::vector<std::uint32_t> stack;
        std::uint32_t current = root;
        std::uint32_t previous_name = 0;
        bool has_previous = false;
        while (current != 0 || !stack.empty()) {
            while (current != 0) {
                // Entered before its links or name are read: this proves the record is inside the
                // file and new, which also bounds the stack when links form a cycle.
                if (!enter_record(current, forms))
                    return;
                stack.push_back(current);
                current = u32(bytes_, current + record_left_at);
            }
            current = stack.back();
            stack.pop_back();
            const std::uint32_t name = u32(bytes_, current + record_name_at);
            // Popping gives ascending names in a well-formed tree: for B with A to the left and C
            // to the right, A is compared with B, then B with C. Equal names fail too, so a name
            // has one record in its tree.
            if (has_previous && compare_texts(previous_name, name) >= 0) {
                fault_ << u"the " << tree << u" tree is out of order at offset " << static_cast<int>(current);
                return;
            }
            previous_name = name;
            has_previous = true;
            current = u32(bytes_, current + record_right_at);
        }
    }

    bool enter_record(std::uint32_t at, bool form)
    {
        if (!fits(at, form ? form_children_at : record_size))
            return fail("a record lies outside the file", at);
        if (visited_[at])
            return fail("a record is reached twice", at);
        visited_[at] = true;
        if (!name_ok(u32(bytes_, at + record_name_at)))
            return fail("a record's name is not terminated", at);
        for (int type = 0; type < node_type_count; ++type) {
            const std::uint32_t begin = u32(bytes_, at + table_begin_at(static_cast<NodeType>(type)));
            const std::uint32_t end = u32(bytes_, at + table_begin_at(static_cast<NodeType>(type)) + 4);
            // begin > end is tested first, so the subtraction cannot wrap. A string table from 100
            // to 110 has 10 bytes, not a multiple of 4, and fails; 100 to 112 holds three nodes.
            if (begin > end || end > size_ || (end - begin) % node_sizes[type] != 0)
                return fail("a node table is not whole", at);
            // An empty table owns no bytes; kept in the set, one whose offset fell inside another
            // table would count as an overlap.
            if (begin != end)
                regions_.insert({begin, end, type});
        }
        if (!form)
            return true;
        const std::uint64_t children = u32(bytes_, at + form_child_count_at);
        if (!fits(static_cast<std::uint64_t>(at) + form_children_at, children * child_entry_size))
            return fail("a form's child entries run out of the file", at);
        if (children != 0) {
            const auto begin = at + form_children_at;
            regions_.insert(
                {begin, static_cast<std::uint32_t>(begin + children * child_entry_size), child_entries_region});
        }
        const std::uint32_t controls = u32(bytes_, at + form_controls_root_at);
        // Queued rather than walked here, and once per root: a second walk of a tree shared by two
        // forms would fail as reached twice.
        if (controls != 0 && controls_seen_.insert(controls).second)
            controls_roots_.push_back(controls);
        return true;
    }

    int compare_texts(std::uint32_t a, std::uint32_t b) const
    {
        const SkinText left(bytes_ + a);
        const SkinText right(bytes_ + b);
        for (std::size_t i = 0;; ++i) {
            const char16_t x = left.unit(i);
            const char16_t y = right.unit(i);
            if (x != y)
                return x < y ? -1 : 1;
            if (x == 0)
                return 0;
        }
    }

    // Regions used by several records must be the same region.
    void check_regions_apart()
    {
        // Neighbours are enough: regions come sorted by begin, and each one accepted starts at or
        // after the end of the one before. This also limits the node checks that follow to one
        // pass over the file's bytes.
        const Region* previous = nullptr;
        for (const Region& region : regions_) {
            if (previous != nullptr && region.begin < previous->end) {
                fail("node tables or child entries overlap", region.begin);
                return;
            }
            previous = &region;
        }
    }

    void check_region(const Region& region)
    {
        if (region.kind == child_entries_region) {
            for (std::uint32_t at = region.begin; at < region.end; at += child_entry_size) {
                if (!name_ok(u16(bytes_, at)) || !text_ok(u16(bytes_, at + 2))) {
                    fail("a child entry's texts are not terminated", at);
                    return;
                }
            }
            return;
        }
        const auto type = static_cast<NodeType>(region.kind);
        const int size = node_sizes[region.kind];
        for (std::uint32_t at = region.begin; at < region.end; at += size) {
            if (!node_value_ok(type, at))
                return;
            // Equal neighbours pass, unlike in the trees. The previous node's name was proven
            // terminated on the preceding turn, this one's just above.
            if (at != region.begin && compare_texts(u16(bytes_, at - size), u16(bytes_, at)) > 0) {
                fail("a node table is out of order", at);
                return;
            }
        }
    }

    bool node_value_ok(NodeType type, std::uint32_t at)
    {
        if (!name_ok(u16(bytes_, at)))
            return fail("a node's name is not terminated", at);
        switch (type) {
        case NodeType::string:
            if (!text_ok(u16(bytes_, at + string_value_at)))
                return fail("a string value is not terminated", at);
            return true;
        case NodeType::picture:
            if (bytes_[at + picture_index_at] >= u32(bytes_, picture_count_at))
                return fail("a picture index is outside the picture list", at);
            return true;
        case NodeType::font: {
            // Widened to 64 bits so the signed index and the unsigned count compare by value; -1
            // would otherwise turn into a large unsigned number.
            const std::int64_t index = i32(bytes_, at + font_index_at);
            if (index < 0 || index >= u32(bytes_, font_count_at))
                return fail("a font index is outside the font list", at);
            return true;
        }
        default: return true;
        }
    }

    const std::uint8_t* bytes_;
    std::uint32_t size_;
    std::vector<bool> visited_;
    std::vector<bool> text_known_;
    std::set<Region> regions_;
    std::set<std::uint32_t> controls_seen_;
    std::vector<std::uint32_t> controls_roots_;
    String fault_;
};

} // namespace

String find_skin_file_fault(const std::uint8_t* bytes, int size)
{
    // Also refuses a negative size, which the constructor would turn into a huge unsigned one.
    if (size < header_size)
        return u"the file is shorter than its header";
    return SkinFileChecker(bytes, size).fault();
}
