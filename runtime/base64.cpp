/*
 * Turns bytes into Base64 text and back. The encoder cuts three bytes into four 6-bit indexes into
 * the alphabet; the decoder reverses this through a 256-entry table built from that alphabet at
 * compile time. base64_decode first has base64_decoded_size check the length and count the
 * trailing pads, sizes the output from that, and then checks characters and pad positions while it
 * writes.
 */
#include "runtime/base64.h"

#include "runtime/log.h"

#include <array>
#include <cstdint>

namespace {

// '=' stands at index 64, the value of kPad, so the table loop below enters the pad along with the
// 64 digits.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=";
constexpr std::uint8_t kInvalid = 255;
constexpr std::uint8_t kPad = 64;

constexpr std::array<std::uint8_t, 256> make_decode_table()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (std::uint8_t i = 0; i <= kPad; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    table['+'] = 62;
    table['/'] = 63;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = make_decode_table();

} // namespace

NarrowString base64_encode(const ByteBuffer& bytes)
{
    const int n = bytes.length();
    NarrowString text(static_cast<std::size_t>((n + 2) / 3) * 4, ' ');
    std::size_t out = 0;
    for (int i = 0; i < n; i += 3) {
        const int left = n - i;
        const std::uint8_t b0 = bytes[i];
        // Bytes past the end count as 0, so a lone byte 77 gives the indexes 19 and 16 and comes
        // out as "TQ==".
        const std::uint8_t b1 = left > 1 ? bytes[i + 1] : 0;
        const std::uint8_t b2 = left > 2 ? bytes[i + 2] : 0;
        text[out++] = kAlphabet[b0 >> 2];
        text[out++] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text[out++] = left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        text[out++] = left > 2 ? kAlphabet[b2 & 63] : '=';
    }
    return text;
}

int base64_decoded_size(const char* text, int n)
{
    get_log() << "BASE64 6 string_szie = " << n << "\n";
    if (n == 0)
        return 0;
    if (n < 0 || n % 4 != 0)
        return -1;
    // n is at least 4 here, so both reads from the end stay inside the text. "TQ==" gives 3 - 2 =
    // 1.
    int size = n / 4 * 3;
    if (text[n - 1] == '=')
        --size;
    if (text[n - 2] == '=')
        --size;
    return size;
}

bool base64_decode(ByteBuffer& out, const NarrowString& text)
{
    get_log() << "BASE64 1\n";
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    const int n = static_cast<int>(text.size());
    const int size = base64_decoded_size(text.data(), n);
    get_log() << "BASE64 1 size = '" << size << "'\n";
    if (size < 0)
        return false;
    out.resize(size);

    int written = 0;
    for (int group = 0; group < n; group += 4) {
        std::uint8_t v[4];
        for (int j = 0; j < 4; ++j) {
            v[j] = kDecode[static_cast<unsigned char>(text[group + j])];
            if (v[j] == kInvalid)
                return false;
        }
        const bool last = group + 4 == n;
        if (!last) {
            if (v[0] == kPad || v[1] == kPad || v[2] == kPad || v[3] == kPad)
                return false;
            out[written++] = static_cast<std::uint8_t>((v[0] << 2) | (v[1] >> 4));
            out[written++] = static_cast<std::uint8_t>((v[1] << 4) | (v[2] >> 2));
            out[written++] = static_cast<std::uint8_t>((v[2] << 6) | v[3]);
            continue;
        }
        if (v[0] == kPad || v[1] == kPad)
            return false;
        out[written++] = static_cast<std::uint8_t>((v[0] << 2) | (v[1] >> 4));
        // One pad must be followed by another: "TQ=A" is refused after its first byte is written.
        if (v[2] == kPad)
            return v[3] == kPad;
        out[written++] = static_cast<std::uint8_t>((v[1] << 4) | (v[2] >> 2));
        if (v[3] != kPad)
            out[written++] = static_cast<std::uint8_t>((v[2] << 6) | v[3]);
    }
    return true;
}
