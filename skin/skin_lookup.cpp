/*
 * Finds records by walking a binary tree and nodes by halving a sorted table, both steered by
 * SkinText::compare. The per-type functions read a table's bounds from the record and pass them
 * with the node size to find_node. Results point into the caller's buffer, so they last no longer
 * than it does. Nothing here tests bounds: the buffer must have passed the file check. The counter
 * is only added to, never reset.
 */
#include "skin/skin_lookup.h"

#include "skin/skin_text.h"

using namespace skin_format;

const std::uint8_t* find_record_in_tree(const std::uint8_t* buffer, std::uint32_t root, WideText name, long& counter)
{
    // The file check made every tree finite and ordered: the walk ends.
    std::uint32_t at = root;
    while (at != 0) {
        const std::uint8_t* record = buffer + at;
        ++counter;
        // The sign tells where the wanted name lies relative to the record: negative means it is
        // smaller, so only the left subtree can hold it.
        const int order = SkinText(buffer + u32(record, record_name_at)).compare(name);
        if (order == 0)
            return record;
        at = u32(record, order < 0 ? record_left_at : record_right_at);
    }
    return nullptr;
}

const std::uint8_t* find_node(const std::uint8_t* buffer, std::uint32_t begin, std::uint32_t end, int node_size,
                              WideText name, long& counter)
{
    // The name can only be in nodes [lo, hi). A table from 100 to 140 with 8-byte nodes has five:
    // the first probe is node 2 at 116, and a smaller name sets hi to 2 and probes node 1 at 108.
    // An empty table returns null without a comparison.
    std::uint32_t lo = 0;
    std::uint32_t hi = (end - begin) / static_cast<std::uint32_t>(node_size);
    while (lo != hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::uint8_t* node = buffer + begin + mid * static_cast<std::uint32_t>(node_size);
        ++counter;
        const int order = SkinText(buffer + u16(node, 0)).compare(name);
        if (order == 0)
            return node;
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return nullptr;
}

namespace {

const std::uint8_t* find_in_table(const std::uint8_t* buffer, const std::uint8_t* record, NodeType type, WideText name,
                                  long& counter)
{
    const int at = table_begin_at(type);
    return find_node(buffer, u32(record, at), u32(record, at + 4), node_size(type), name, counter);
}

} // namespace

const std::uint8_t* find_integer_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                      long& counter)
{
    return find_in_table(buffer, record, NodeType::integer, name, counter);
}

const std::uint8_t* find_point_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                    long& counter)
{
    return find_in_table(buffer, record, NodeType::point, name, counter);
}

const std::uint8_t* find_string_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                     long& counter)
{
    return find_in_table(buffer, record, NodeType::string, name, counter);
}

const std::uint8_t* find_picture_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                      long& counter)
{
    return find_in_table(buffer, record, NodeType::picture, name, counter);
}

const std::uint8_t* find_color_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                    long& counter)
{
    return find_in_table(buffer, record, NodeType::color, name, counter);
}

const std::uint8_t* find_font_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name, long& counter)
{
    return find_in_table(buffer, record, NodeType::font, name, counter);
}
