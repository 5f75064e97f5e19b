/*
 * Turns the registry trees into lines of text and reads such text back into trees. A key line in
 * brackets carries the full path from its root, and the value lines after it belong to that key
 * until the next key line. Writing escapes the characters that delimit names and texts, which lets
 * the reader cut a line at brackets, quotes and separators before it decodes the pieces. Reading
 * adds to the trees it is given, whose roots must exist already, and lists bad lines in a report
 * instead of stopping at them.
 */
#include "platform/kernel/registry_file.h"

#include "platform/base/hex_digit.h"
#include "platform/kernel/device_storage.h"
#include "platform/kernel/registry.h"

#include <optional>

namespace platform::kernel {

namespace {

// The reader compares this whole line exactly, so changing it makes files already written be
// reported as having a wrong first line.
constexpr std::string_view header_line = "Pelmora registry 1";
constexpr std::string_view end_line = "end";
constexpr char hex_digits[] = "0123456789abcdef";

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Control characters could break a line, quotes and brackets delimit, and '%' starts an escape. A
// backslash is left alone: in a key path it is the separator, and split_subkey keeps it out of key
// names.
bool needs_escape(char16_t c) { return c < 0x20 || c == 0x7F || c == u'%' || c == u'"' || c == u'[' || c == u']'; }

// Writes one UTF-16 unit as exactly four hex digits, highest first: '%' (0x25) becomes "%u0025".
void append_unit_escape(std::string& out, char16_t unit)
{
    out += "%u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex_digits[(unit >> shift) & 0xF];
}

// Copies runs of ordinary text as UTF-8 and puts an escape between them: 50% off becomes 50%u0025
// off. Half of a surrogate pair on its own has no UTF-8 form, so it is escaped as well.
std::string escape(std::u16string_view text)
{
    std::string out;
    std::size_t run_start = 0;
    // A run holds no unpaired surrogate, because those end the run; that is why the conversion's
    // result is used without a check.
    auto flush_run = [&](std::size_t end) {
        if (end > run_start)
            out += *utf8_from_utf16(text.substr(run_start, end - run_start));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool paired = is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1]);
        if (paired) {
            // Steps over the low half too, so the next pass does not take it for an unpaired one.
            ++i;
            continue;
        }
        if (needs_escape(c) || is_high_surrogate(c) || is_low_surrogate(c)) {
            flush_run(i);
            append_unit_escape(out, c);
            run_start = i + 1;
        }
    }
    flush_run(text.size());
    return out;
}

// Undoes escape(). A '%' that is not followed by 'u' and four hex digits makes the whole text
// invalid.
std::optional<std::u16string> unescape(std::string_view text)
{
    std::u16string out;
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // An escape is six characters long, '%' included, so this also guards the reads of the
        // digits below.
        if (i + 6 > text.size() || text[i + 1] != 'u')
            return std::nullopt;
        unsigned unit = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k) {
            int digit = hex_digit_value(text[k]);
            if (digit < 0)
                return std::nullopt;
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        // The cut falls at a '%', an ASCII character, so it never splits a UTF-8 sequence.
        out += utf16_from_utf8(text.substr(run_start, i - run_start));
        // Appended as a bare unit, without going through UTF-8, so an unpaired surrogate comes
        // back as it was.
        out += static_cast<char16_t>(unit);
        // Five here and one from the loop step over the six characters of the escape.
        i += 5;
        run_start = i + 1;
    }
    out += utf16_from_utf8(text.substr(run_start));
    return out;
}

void append_hex_bytes(std::string& out, const std::vector<BYTE>& bytes)
{
    for (BYTE b : bytes) {
        out += hex_digits[b >> 4];
        out += hex_digits[b & 0xF];
    }
}

// A REG_SZ or REG_EXPAND_SZ that is whole UTF-16 units ending in one NUL.
std::optional<std::u16string> text_of(const std::vector<BYTE>& data)
{
    // Text of odd length or without its final NUL gives no result, and append_value then writes
    // the raw bytes, so nothing is added or lost.
    if (data.size() < 2 || data.size() % 2 != 0 || data[data.size() - 1] != 0 || data[data.size() - 2] != 0)
        return std::nullopt;
    std::u16string text;
    // Stops before the final NUL: 41 00 42 00 00 00 gives "AB", and a lone NUL gives "". A NUL
    // further forward stays in the text and is escaped later.
    for (std::size_t i = 0; i + 2 < data.size(); i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return text;
}

// Picks the most readable form that still gives back the exact bytes. A REG_DWORD that is not four
// bytes long, or a string that text_of refuses, falls through to the hex form with its type
// number.
void append_value(std::string& out, const RegistryValue& value)
{
    out += '"';
    out += escape(value.name);
    out += "\" = ";
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // The lowest byte is stored first: 01 02 00 00 is written as dword:00000201. The top byte
        // is widened to DWORD because shifting it as an int could reach the sign bit.
        DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (DWORD(value.data[3]) << 24);
        out += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out += hex_digits[(number >> shift) & 0xF];
    } else if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && text_of(value.data)) {
        out += value.type == REG_SZ ? "sz:\"" : "expand_sz:\"";
        out += escape(*text_of(value.data));
        out += '"';
    } else if (value.type == REG_BINARY) {
        out += "binary:";
        append_hex_bytes(out, value.data);
    } else {
        // The type is written in decimal, which is how parse_value_line reads it.
        out += "hex(" + std::to_string(value.type) + "):";
        append_hex_bytes(out, value.data);
    }
    out += '\n';
}

void append_key(std::string& out, const RegistryNode& node, const std::string& path)
{
    // Leaves out the key and its whole subtree; keys below a volatile one are volatile too.
    if (node.is_volatile)
        return;
    out += '[' + path + "]\n";
    for (const RegistryValue& value : node.values())
        append_value(out, value);
    // `path` is already escaped, so only the child's own name is escaped here.
    for (const auto& child : node.subkeys)
        append_key(out, *child, path + '\\' + escape(child->name));
}

// Reading.

class LineParser {
public:
    explicit LineParser(std::string_view line) : line_(line) {}

    void skip_blanks()
    {
        while (position_ < line_.size() && (line_[position_] == ' ' || line_[position_] == '\t'))
            ++position_;
    }
    bool take(char c)
    {
        if (position_ < line_.size() && line_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }
    bool take(std::string_view word)
    {
        if (line_.substr(position_, word.size()) == word) {
            position_ += word.size();
            return true;
        }
        return false;
    }
    // A quoted, escaped text.
    std::optional<std::u16string> quoted()
    {
        if (!take('"'))
            return std::nullopt;
        // The next quote is always the closing one, since a quote inside the text is written as
        // %u0022.
        std::size_t close = line_.find('"', position_);
        if (close == std::string_view::npos)
            return std::nullopt;
        std::string_view inside = line_.substr(position_, close - position_);
        position_ = close + 1;
        return unescape(inside);
    }
    // Reads pairs of digits to the end of the line. Blanks may stand between pairs but not inside
    // one: "0a 1f" is two bytes, "0 a" is refused. No digits at all is an empty value.
    std::optional<std::vector<BYTE>> hex_bytes()
    {
        std::vector<BYTE> bytes;
        skip_blanks();
        while (position_ < line_.size()) {
            int high = hex_digit_value(line_[position_]);
            // An odd digit at the end has no partner; -1 makes it fail like a bad digit.
            int low = position_ + 1 < line_.size() ? hex_digit_value(line_[position_ + 1]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.push_back(static_cast<BYTE>(high * 16 + low));
            position_ += 2;
            skip_blanks();
        }
        return bytes;
    }
    // A number of at most `max_digits` digits that fits in 32 bits.
    std::optional<DWORD> number(int base, int max_digits)
    {
        // 64 bits wide so that ten decimal digits, at most 9999999999, cannot overflow before the
        // range test below.
        ULONGLONG value = 0;
        int digits = 0;
        while (position_ < line_.size() && digits < max_digits) {
            int digit = hex_digit_value(line_[position_]);
            // The digit lookup also accepts a to f, so decimal numbers need the test against
            // `base`.
            if (digit < 0 || digit >= base)
                break;
            value = value * static_cast<ULONGLONG>(base) + static_cast<ULONGLONG>(digit);
            ++position_;
            ++digits;
        }
        if (digits == 0 || value > 0xFFFFFFFFull)
            return std::nullopt;
        return static_cast<DWORD>(value);
    }
    bool at_end()
    {
        skip_blanks();
        return position_ == line_.size();
    }

private:
    std::string_view line_;
    // Never passes line_.size(), which take(word) relies on: substr throws for a start beyond the
    // end.
    std::size_t position_ = 0;
};

// The reverse of text_of: low byte first, with the NUL put back. "AB" becomes 41 00 42 00 00 00.
std::vector<BYTE> bytes_of_text(const std::u16string& text)
{
    std::vector<BYTE> data;
    data.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        data.push_back(static_cast<BYTE>(unit & 0xFF));
        data.push_back(static_cast<BYTE>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Reads a line such as "Size" = dword:00000201. A value is returned only when the entire line fits
// one of the forms.
std::optional<RegistryValue> parse_value_line(std::string_view line)
{
    LineParser parser(line);
    RegistryValue value;
    std::optional<std::u16string> name = parser.quoted();
    if (!name)
        return std::nullopt;
    value.name = *name;
    parser.skip_blanks();
    if (!parser.take('='))
        return std::nullopt;
    parser.skip_blanks();
    if (parser.take("dword:")) {
        // Fewer than eight digits are accepted. A ninth is left unread, and the at_end() test then
        // refuses the line.
        std::optional<DWORD> number = parser.number(16, 8);
        if (!number)
            return std::nullopt;
        value.type = REG_DWORD;
        // Splits the number lowest byte first, so 00000201 gives 01 02 00 00 again.
        value.data = {BYTE(*number), BYTE(*number >> 8), BYTE(*number >> 16), BYTE(*number >> 24)};
    } else if (parser.take("sz:")) {
        std::optional<std::u16string> text = parser.quoted();
        if (!text)
            return std::nullopt;
        value.type = REG_SZ;
        value.data = bytes_of_text(*text);
    } else if (parser.take("expand_sz:")) {
        std::optional<std::u16string> text = parser.quoted();
        if (!text)
            return std::nullopt;
        value.type = REG_EXPAND_SZ;
        value.data = bytes_of_text(*text);
    } else if (parser.take("binary:")) {
        std::optional<std::vector<BYTE>> bytes = parser.hex_bytes();
        if (!bytes)
            return std::nullopt;
        value.type = REG_BINARY;
        value.data = std::move(*bytes);
    } else if (parser.take("hex(")) {
        std::optional<DWORD> type = parser.number(10, 10);
        if (!type || !parser.take("):"))
            return std::nullopt;
        std::optional<std::vector<BYTE>> bytes = parser.hex_bytes();
        if (!bytes)
            return std::nullopt;
        value.type = *type;
        value.data = std::move(*bytes);
    } else {
        return std::nullopt;
    }
    if (!parser.at_end())
        return std::nullopt;
    return value;
}

// The key of a "[root\a\b]" line, created when missing; null when the line
// names no key.
std::shared_ptr<RegistryNode> key_of_line(std::string_view line, RegistryTrees& trees, std::size_t& created)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return nullptr;
    std::string_view path = line.substr(1, line.size() - 2);
    std::size_t separator = path.find('\\');
    // Without a separator the root name is the whole path, and the loop over subkeys does not run.
    std::string_view root_name = path.substr(0, separator);
    std::shared_ptr<RegistryNode> node;
    for (int i = 0; i < registry_root_count; ++i) {
        // The root's name must match in its exact spelling, unlike key names further down, which
        // find_subkey looks up.
        if (utf16_from_utf8(root_name) == registry_root_names[i])
            node = trees.roots[i];
    }
    if (!node)
        return nullptr;
    while (separator != std::string_view::npos) {
        std::size_t start = separator + 1;
        separator = path.find('\\', start);
        std::optional<std::u16string> name = unescape(path.substr(start, separator - start));
        // An empty name comes from a doubled or trailing separator. Keys already made for the
        // names before a bad one stay in the trees and in the count.
        if (!name || name->empty() || name->size() > MAX_REGISTRY_KEY_NAME)
            return nullptr;
        std::shared_ptr<RegistryNode> child = node->find_subkey(*name);
        if (!child) {
            // Keys read from text are lasting ones; volatile keys are never written.
            child = node->add_subkey(*name, false);
            ++created;
        }
        node = child;
    }
    return node;
}

} // namespace

std::string registry_to_text(const RegistryTrees& trees)
{
    std::string out;
    out += header_line;
    out += '\n';
    for (int i = 0; i < registry_root_count; ++i) {
        const RegistryNode& root = *trees.roots[i];
        if (root.values().empty() && root.subkeys.empty())
            continue;
        std::string root_path = *utf8_from_utf16(root.name);
        if (!root.values().empty())
            append_key(out, root, root_path);
        for (const auto& child : root.subkeys)
            append_key(out, *child, root_path + '\\' + escape(child->name));
    }
    // Lets the reader tell a complete text from one that was cut short.
    out += end_line;
    out += '\n';
    return out;
}

RegistryReadReport registry_from_text(std::string_view text, RegistryTrees& trees)
{
    RegistryReadReport report;
    auto problem = [&](std::size_t line_number, const std::string& what) {
        report.problems.push_back("line " + std::to_string(line_number) + ": " + what);
    };
    std::shared_ptr<RegistryNode> key;
    // Set while the last key line was a bad one, so that its values are skipped without a further
    // problem for each.
    bool key_refused = false;
    bool seen_header = false;
    bool seen_end = false;
    std::size_t line_number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view line =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // A last line without a newline is still read, and the loop then ends.
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        ++line_number;
        // Accepts lines that end in CR LF as well.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A wrong first line is reported and then handled like any other line, so a key or value
        // on it still counts.
        if (line_number == 1) {
            seen_header = line == header_line;
            if (!seen_header)
                problem(1, "not the first line of a registry file");
            else
                continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        // Tested before the end line itself, so a second "end" is reported too. Blank lines and
        // comments may still follow.
        if (seen_end) {
            problem(line_number, "text after the end line");
            continue;
        }
        if (line == end_line) {
            seen_end = true;
            continue;
        }
        if (line.front() == '[') {
            // A refused line leaves `key` null, so the values after it are not given to the key
            // before it.
            key = key_of_line(line, trees, report.keys);
            key_refused = !key;
            if (key_refused)
                problem(line_number, "not a key");
            continue;
        }
        std::optional<RegistryValue> value = parse_value_line(line);
        if (!value) {
            problem(line_number, "not a value");
        } else if (!key) {
            if (!key_refused)
                problem(line_number, "a value outside any key");
        } else {
            // Must look before set_value, which would make the name present in every case.
            if (key->find_value(value->name))
                problem(line_number, "a second value of the same name (the later one is kept)");
            key->set_value(value->name, value->type, std::move(value->data));
            // Counts value lines taken, so a repeated name counts twice.
            ++report.values;
        }
    }
    // Reported with the number of the last line read, which is 0 for an empty text.
    if (!seen_end)
        problem(line_number, "the file ends before its end line");
    return report;
}

} // namespace platform::kernel
