// The other way to decode the Huffman codes of inflate, measured beside the
// skin library's table-driven decoder: a binary tree of owned nodes built
// per block and walked one bit at a time (a 1 bit goes right). It gives the
// same output and the same refusals; the benchmark shows which is faster.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tree_walk {

// A node is either a leaf with a symbol and no children, or an inner node whose symbol keeps the
// default 2147483647, the mark for "none". Freeing the root frees the whole tree.
struct HuffmanNode {
    std::unique_ptr<HuffmanNode> left;
    std::unique_ptr<HuffmanNode> right;
    int symbol = 2147483647;
};

// Reads bits from the lowest of each byte upwards. The data is borrowed and must outlive the
// reader; shift_ stays within 0 to 7 and byte_ never passes length_.
class Bits {
public:
    Bits(const std::uint8_t* data, std::size_t length) : data_(data), length_(length) {}
    bool bit(int& value)
    {
        if (byte_ >= length_) {
            return false;
        }
        value = (data_[byte_] >> shift_) & 1;
        if (++shift_ == 8) {
            shift_ = 0;
            ++byte_;
        }
        return true;
    }
    // The first bit read becomes bit 0 of the value: 1, 1, 0 gives 3. With n = 0 nothing is
    // consumed and the value is 0, which the length and distance codes without extra bits rely on.
    // After a failure the value holds only part of the field.
    bool bits(int n, std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < n; ++i) {
            int b;
            if (!bit(b)) {
                return false;
            }
            value |= std::uint32_t(b) << i;
        }
        return true;
    }
    // Drops the unread rest of a byte already begun; on a byte boundary nothing is skipped.
    void align()
    {
        if (shift_ != 0) {
            shift_ = 0;
            ++byte_;
        }
    }
    bool exhausted() const { return byte_ >= length_; }

private:
    const std::uint8_t* data_;
    std::size_t length_;
    std::size_t byte_ = 0;
    int shift_ = 0;
};

// Canonical codes into a tree; null for an over-subscribed set.
inline std::unique_ptr<HuffmanNode> build_tree(const std::uint8_t* lengths, int count)
{
    // The lengths index this array, so they must lie in 0 to 15; inflate passes three-bit values
    // or symbols below 16.
    std::array<int, 16> per_length{};
    for (int i = 0; i < count; ++i) {
        ++per_length[lengths[i]];
    }
    // Length 0 means an unused symbol; counted, it would shift the first code of every length.
    per_length[0] = 0;
    std::array<int, 16> next{};
    int code = 0;
    for (int length = 1; length < 16; ++length) {
        // The first code of a length follows the last code of the length before, with a zero bit
        // appended. For the fixed block's 24 codes of 7 bits and 152 of 8, the first codes are 0
        // for 7 bits, (0 + 24) * 2 = 48 for 8 and (48 + 152) * 2 = 400 for 9.
        code = (code + per_length[length - 1]) << 1;
        next[length] = code;
    }
    auto root = std::make_unique<HuffmanNode>();
    for (int symbol = 0; symbol < count; ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) {
            continue;
        }
        const int value = next[length]++;
        // More codes than the length can hold: of three 1-bit codes the third would get the value
        // 2.
        if (value >= (1 << length)) {
            return nullptr;
        }
        HuffmanNode* node = root.get();
        // Codes are laid down from their highest bit, the order in which walk meets them in the
        // stream, unlike the number fields read by bits().
        for (int i = length - 1; i >= 0; --i) {
            // A leaf on the way down would make a shorter code the prefix of this one.
            if (node->symbol != 2147483647) {
                return nullptr;
            }
            auto& child = (value >> i) & 1 ? node->right : node->left;
            if (!child) {
                child = std::make_unique<HuffmanNode>();
            }
            node = child.get();
        }
        if (node->left || node->right || node->symbol != 2147483647) {
            return nullptr;
        }
        node->symbol = symbol;
    }
    // Incomplete sets are accepted. With no codes at all the root stands alone, and walk returns
    // -1 after taking one bit.
    return root;
}

// Follows one code to its leaf and returns the symbol, or -1 when the input ends or the bits lead
// to a branch that was never built.
inline int walk(const HuffmanNode* node, Bits& in)
{
    while (node != nullptr && node->symbol == 2147483647) {
        int b;
        if (!in.bit(b)) {
            return -1;
        }
        node = b ? node->right.get() : node->left.get();
    }
    return node != nullptr ? node->symbol : -1;
}

// The whole zlib stream into `out`; 1 when the final block ended.
inline int inflate(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out)
{
    // Both tables are indexed by symbol - 257. Symbol 265 has base 11 and one extra bit, so it
    // stands for a length of 11 or 12.
    static const std::uint16_t length_base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const std::uint8_t length_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const std::uint8_t order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // The low four bits of the first byte must name method 8 and the high four give the window
    // size; a stream that asks for a preset dictionary is refused. A first byte of 0x78 gives a
    // window of 1 << 15 = 32768 bytes.
    if (length < 2 || (data[0] & 15) != 8 || (data[0] >> 4) > 7 || (data[1] & 0x20) != 0) {
        return 0;
    }
    const std::size_t window = std::size_t(1) << ((data[0] >> 4) + 8);
    Bits in(data + 2, length - 2);
    for (;;) {
        std::uint32_t final_block, type;
        // A return of 0, here and below, leaves in out the bytes decoded so far.
        if (in.exhausted() || !in.bits(1, final_block) || !in.bits(2, type)) {
            return 0;
        }
        if (type == 0) {
            in.align();
            std::uint32_t len, nlen;
            if (!in.bits(16, len) || !in.bits(16, nlen)) {
                return 0;
            }
            for (std::uint32_t i = 0; i < len; ++i) {
                std::uint32_t byte;
                if (!in.bits(8, byte)) {
                    return 0;
                }
                out.push_back(std::uint8_t(byte));
            }
        } else if (type == 1 || type == 2) {
            // Literal and length codes occupy the first 288 places and distance codes the 32 from
            // 288 on, in both block types.
            std::array<std::uint8_t, 320> lengths{};
            std::uint32_t literals = 288, distances = 32;
            if (type == 1) {
                for (int i = 0; i < 288; ++i) {
                    lengths[std::size_t(i)] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
                }
                for (int i = 0; i < 32; ++i) {
                    lengths[std::size_t(288 + i)] = 5;
                }
            } else {
                std::uint32_t hlit, hdist, hclen;
                if (!in.bits(5, hlit) || !in.bits(5, hdist) || !in.bits(4, hclen)) {
                    return 0;
                }
                // Five-bit fields give at most 31 + 257 = 288 and 31 + 1 = 32, which just fill the
                // 320 places of run.
                literals = hlit + 257;
                distances = hdist + 1;
                std::array<std::uint8_t, 19> code_lengths{};
                for (std::uint32_t i = 0; i < hclen + 4; ++i) {
                    std::uint32_t v;
                    if (!in.bits(3, v)) {
                        return 0;
                    }
                    // Lengths arrive in the sequence of the order table; those not sent stay 0,
                    // that is, unused.
                    code_lengths[order[i]] = std::uint8_t(v);
                }
                auto tree = build_tree(code_lengths.data(), 19);
                if (!tree) {
                    return 0;
                }
                std::uint32_t filled = 0;
                // Both alphabets are coded as one sequence, and a repeat may cross from the first
                // into the second, so they are collected here and split afterwards.
                std::array<std::uint8_t, 320> run{};
                while (filled < literals + distances) {
                    const int symbol = walk(tree.get(), in);
                    std::uint32_t extra, count;
                    std::uint8_t value = 0;
                    if (symbol < 0) {
                        return 0;
                    }
                    if (symbol < 16) {
                        run[filled++] = std::uint8_t(symbol);
                        continue;
                    }
                    if (symbol == 16) {
                        // Symbol 16 repeats the previous length, so it cannot come first.
                        if (filled == 0 || !in.bits(2, extra)) {
                            return 0;
                        }
                        value = run[filled - 1];
                        count = 3 + extra;
                    } else if (symbol == 17) {
                        if (!in.bits(3, extra)) {
                            return 0;
                        }
                        count = 3 + extra;
                    } else {
                        if (!in.bits(7, extra)) {
                            return 0;
                        }
                        count = 11 + extra;
                    }
                    // filled is below the total here, so the unsigned subtraction cannot wrap; a
                    // repeat past the end is refused before it writes.
                    if (count > literals + distances - filled) {
                        return 0;
                    }
                    while (count-- > 0) {
                        run[filled++] = value;
                    }
                }
                for (std::uint32_t i = 0; i < literals; ++i) {
                    lengths[i] = run[i];
                }
                for (std::uint32_t i = 0; i < distances; ++i) {
                    lengths[288 + i] = run[literals + i];
                }
            }
            auto literal_tree = build_tree(lengths.data(), int(literals));
            auto distance_tree = build_tree(lengths.data() + 288, int(distances));
            if (!literal_tree || !distance_tree) {
                return 0;
            }
            for (;;) {
                const int symbol = walk(literal_tree.get(), in);
                if (symbol < 0) {
                    return 0;
                }
                if (symbol < 256) {
                    out.push_back(std::uint8_t(symbol));
                    continue;
                }
                if (symbol == 256) {
                    break;
                }
                // The fixed code also has places for 286 and 287, which would index beyond the
                // length tables.
                if (symbol > 285) {
                    return 0;
                }
                std::uint32_t extra;
                if (!in.bits(length_extra[symbol - 257], extra)) {
                    return 0;
                }
                const std::uint32_t count = length_base[symbol - 257] + extra;
                const int code = walk(distance_tree.get(), in);
                if (code < 0 || code > 29) {
                    return 0;
                }
                // Distance codes from 4 on come in pairs that share a number of extra bits. Code 5
                // has (5 - 2) / 2 = 1 extra bit and base (3 << 1) + 1 = 7, so it means 7 or 8.
                const int extra_bits = code < 4 ? 0 : (code - 2) / 2;
                const std::uint32_t base =
                    code < 4 ? std::uint32_t(code + 1) : ((2u + std::uint32_t(code & 1)) << extra_bits) + 1;
                if (!in.bits(extra_bits, extra)) {
                    return 0;
                }
                const std::size_t back = base + extra;
                // The distance may not reach before the output or beyond the window. As it is
                // measured against out.size(), out should be empty on entry.
                if (back > out.size() || back > window) {
                    return 0;
                }
                for (std::uint32_t i = 0; i < count; ++i) {
                    // Copied one byte at a time because the source may overlap what is being
                    // written: with back = 1 the last byte is repeated count times.
                    out.push_back(out[out.size() - back]);
                }
            }
        } else {
            return 0;
        }
        if (final_block) {
            return 1;
        }
    }
}

} // namespace tree_walk
