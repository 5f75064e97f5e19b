/*
 * Turns the text of a skin description into a SkinDescription, stopping at the first error. The
 * text is cut at newlines, split_line makes words of each line, and a line that has words goes to
 * Parser, which keeps a stack of open records and adds each property to the innermost one. A
 * broken rule throws Failure, which parse_skin_description turns into an error with the number of
 * the line being read. Tokens hold views into the text, so the text has to outlive the parse.
 * Duplicate names pass here and are refused later by the skin writer.
 */
#include "tools/skin_compiler/skin_description_parser.h"

#include "platform/base/hex_digit.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// text is the raw slice of the line, so a quoted word keeps its quotes and backslashes there,
// while value holds the decoded UTF-16. Keywords and numbers are read from text, so a quoted "end"
// is not the keyword and a quoted "5" is not a number. Names and free texts are read from value.
struct Token {
    std::string_view text; // without quotes and escapes undone: see value
    String value;
};

// Carries a message without a place: the helpers that throw it do not know the line, which is
// added where it is caught.
class Failure {
public:
    explicit Failure(std::string message) : message(std::move(message)) {}
    std::string message;
};

// One UTF-8 sequence of the text to UTF-16; throws on malformed text.
void append_utf8_character(std::string_view text, std::size_t& i, String& out)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // A stray continuation byte (80 to BF) or a lead of F8 and above gets length 0 and is refused,
    // as is a sequence cut off by the end of the text. For C3 A9 the length is 2: the lead leaves
    // 3, the next byte 29, and 3 << 6 | 29 gives E9.
    int length = lead < 0x80             ? 1
                 : (lead & 0xE0) == 0xC0 ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (length == 0 || i + length > text.size())
        throw Failure("the text is not UTF-8");
    std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            throw Failure("the text is not UTF-8");
        value = (value << 6) | (next & 0x3F);
    }
    // The least value that needs each length, indexed by length. It refuses overlong forms: C0 80
    // decodes to 0, below 0x80. Surrogates written as UTF-8 are refused with them, so one
    // character has one spelling.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000))
        throw Failure("the text is not UTF-8");
    i += length;
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
    } else {
        // Above FFFF a character becomes two units. 1F600 leaves F600, whose top bits 3D give D83D
        // and whose low ten bits 200 give DE00.
        value -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    }
}

// The line's words: bare runs of non-blanks, or quoted texts with the
// escapes \" \\ \n \t and \uXXXX. A '#' that starts a word starts a comment.
std::vector<Token> split_line(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        // The carriage return counts as a blank, so lines ending in CR LF read the same as those
        // ending in LF.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i == line.size() || line[i] == '#')
            return tokens;
        Token token;
        const std::size_t start = i;
        if (line[i] != '"') {
            // Inside a bare word '#' is an ordinary character: a#b is one word, while a #b is a
            // word and a comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"')
                    throw Failure("a quote inside a word");
                append_utf8_character(line, i, token.value);
            }
            token.text = line.substr(start, i - start);
            tokens.push_back(std::move(token));
            continue;
        }
        ++i;
        while (true) {
            if (i == line.size())
                throw Failure("a quoted text without its closing quote");
            if (line[i] == '"')
                break;
            if (line[i] != '\\') {
                append_utf8_character(line, i, token.value);
                continue;
            }
            // Both the backslash and the character after it are consumed here, so an escaped quote
            // does not reach the test above that ends the text.
            if (++i == line.size())
                throw Failure("a quoted text without its closing quote");
            const char escaped = line[i++];
            if (escaped == '"' || escaped == '\\') {
                token.value.push_back(static_cast<char16_t>(escaped));
            } else if (escaped == 'n') {
                token.value.push_back(u'\n');
            } else if (escaped == 't') {
                token.value.push_back(u'\t');
            } else if (escaped == 'u') {
                unsigned unit = 0;
                // Takes exactly four digits; -1 stands for the end of the line, so a short escape
                // fails instead of reading past it. 0041 builds up 0, 0, 4, 65. Each escape yields
                // one UTF-16 unit, so a character above FFFF takes two of them.
                for (int k = 0; k < 4; ++k) {
                    const int digit = i < line.size() ? platform::hex_digit_value(line[i]) : -1;
                    if (digit < 0)
                        throw Failure("\\u wants four hexadecimal digits");
                    unit = unit * 16 + static_cast<unsigned>(digit);
                    ++i;
                }
                if (unit == 0)
                    throw Failure("a text cannot hold the unit 0");
                token.value.push_back(static_cast<char16_t>(unit));
            } else {
                throw Failure(std::string("unknown escape \\") + escaped);
            }
        }
        ++i;
        if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
            throw Failure("a word right after a quoted text");
        token.text = line.substr(start, i - start);
        tokens.push_back(std::move(token));
    }
}

// Reads a whole number in lowest to highest, both included; what names the value in the message.
// Callers narrow the result with a cast, so the range they pass has to fit the type they cast to.
std::int64_t number(const Token& token, std::int64_t lowest, std::int64_t highest, const char* what)
{
    std::int64_t value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    // from_chars takes a minus but no plus, so a leading plus is skipped by hand: +7 gives 7. A
    // lone plus then leaves nothing to read and fails below.
    if (first != last && *first == '+')
        ++first;
    // The whole word has to be used up: 12x stops at x and is refused. A number too big for 64
    // bits also lands here, with the "whole number" message and not the range one.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        throw Failure(std::string(what) + " wants a whole number, not \"" + std::string(token.text) + "\"");
    if (value < lowest || value > highest)
        throw Failure(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(lowest) +
                      " to " + std::to_string(highest));
    return value;
}

void expect_count(const std::vector<Token>& words, std::size_t low, std::size_t high, const char* form)
{
    if (words.size() < low || words.size() > high)
        throw Failure(std::string("expected: ") + form);
}

// Holds the skin built so far and the path of records still open. Set line_number before each call
// of line, since new records copy it, and call finish once after the last line.
class Parser {
public:
    SkinDescription skin;

    // Needs at least one word. "end" is tested first because it is valid at every depth; with
    // nothing open the statement is a top-level one, and otherwise what is neither "end" nor
    // "control" is a property of the innermost record.
    void line(std::vector<Token> words)
    {
        const std::string_view keyword = words[0].text;
        if (keyword == "end")
            return end(words);
        if (open_.empty())
            return top_level(keyword, words);
        if (keyword == "control")
            return control(words);
        property(*open_.back(), keyword, words);
    }

    void finish()
    {
        if (!open_.empty())
            throw Failure("\"" + std::string(open_kind_.back()) + "\" without its \"end\"");
        if (!seen_name_)
            throw Failure("the description names no skin: add \"skin <name>\"");
    }

    int line_number = 0;

private:
    void top_level(std::string_view keyword, const std::vector<Token>& words)
    {
        if (keyword == "skin" || keyword == "devices") {
            expect_count(words, 2, 2, keyword == "skin" ? "skin <name>" : "devices <text>");
            // The length is counted in UTF-16 units, so a character above FFFF counts as two. The
            // writer copies both texts into the header without measuring them again, so the limit
            // has to hold here.
            if (words[1].value.size() > 31)
                throw Failure(std::string(keyword) + " text longer than 31 units");
            if (words[1].value.find(u'\0') != String::npos)
                throw Failure(std::string(keyword) + " text with the unit 0");
            (keyword == "skin" ? skin.name : skin.devices) = words[1].value;
            seen_name_ = seen_name_ || keyword == "skin";
        } else if (keyword == "resolution") {
            expect_count(words, 3, 3, "resolution <width> <height>");
            if (skin.resolutions.size() == 32)
                throw Failure("more than 32 design resolutions");
            const auto limit = std::numeric_limits<std::int32_t>::max();
            const auto width = static_cast<std::int32_t>(number(words[1], 1, limit, "width"));
            const auto height = static_cast<std::int32_t>(number(words[2], 1, limit, "height"));
            skin.resolutions.push_back({width, height});
        } else if (keyword == "form" || keyword == "kind") {
            expect_count(words, 2, 2, keyword == "form" ? "form <name>" : "kind <name>");
            auto& list = keyword == "form" ? skin.forms : skin.kinds;
            // The pointer to the new record stays valid while it is open: these lists grow only
            // when the stack is empty, so no push can move a record that the stack points to.
            list.push_back(record(words[1].value));
            open_.push_back(&list.back());
            open_kind_.push_back(keyword == "form" ? "form" : "kind");
        } else {
            throw Failure("unknown statement \"" + std::string(keyword) + "\" outside a form or kind");
        }
    }

    void control(const std::vector<Token>& words)
    {
        // A depth of exactly one keeps controls out of other controls, and the kind test keeps
        // them out of kinds.
        if (open_.size() != 1 || open_kind_.back() != std::string_view("form"))
            throw Failure("a control stands only in a form");
        expect_count(words, 2, 3, "control <name> [<kind>]");
        SkinRecordDescription& form = *open_.back();
        form.controls.push_back(record(words[1].value));
        // A control with a kind is recorded twice: as a record of its own and as a (name, kind)
        // entry of the form. Without a kind it gets no entry.
        if (words.size() == 3)
            form.children.emplace_back(words[1].value, words[2].value);
        open_.push_back(&form.controls.back());
        open_kind_.push_back("control");
    }

    void end(const std::vector<Token>& words)
    {
        expect_count(words, 1, 1, "end");
        if (open_.empty())
            throw Failure("\"end\" without a form, kind or control to end");
        open_.pop_back();
        open_kind_.pop_back();
    }

    SkinRecordDescription record(const String& name)
    {
        if (name.empty())
            throw Failure("a name cannot be empty");
        SkinRecordDescription record;
        record.name = name;
        // The writer finds duplicates and overlong names long after parsing, and uses this line to
        // say where they are.
        record.line = line_number;
        return record;
    }

    // Adds one property to record. The count of words is checked before the values are indexed,
    // and nothing is added if a value is refused, since each push comes after its checks.
    static void property(SkinRecordDescription& record, std::string_view type, const std::vector<Token>& words)
    {
        if (words.size() >= 2 && words[1].value.empty())
            throw Failure("a name cannot be empty");
        if (type == "integer") {
            expect_count(words, 3, 3, "integer <name> <value>");
            const auto value = number(words[2], std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max(), "integer");
            record.integers.push_back({words[1].value, static_cast<std::int32_t>(value)});
        } else if (type == "point") {
            expect_count(words, 4, 4, "point <name> <x> <y>");
            record.points.push_back({words[1].value, static_cast<std::int16_t>(number(words[2], -32768, 32767, "x")),
                                     static_cast<std::int16_t>(number(words[3], -32768, 32767, "y"))});
        } else if (type == "string") {
            expect_count(words, 3, 3, "string <name> <text>");
            record.strings.push_back({words[1].value, words[2].value});
        } else if (type == "picture") {
            expect_count(words, 12, 12,
                         "picture <name> <ax> <ay> <bx> <by> <cx> <cy> <dx> <dy> stretch|tile <picture>");
            // The words are the type, the name, eight corners at 2 to 9, the mode at 10 and the
            // image at 11.
            SkinPictureProperty picture{words[1].value, {}, false, words[11].value};
            for (int i = 0; i < 8; ++i)
                picture.corners[i] = static_cast<std::uint16_t>(number(words[2 + i], 0, 65535, "corner"));
            if (words[10].text != "stretch" && words[10].text != "tile")
                throw Failure("a picture is \"stretch\" or \"tile\", not \"" + std::string(words[10].text) + "\"");
            picture.stretch = words[10].text == "stretch";
            if (words[11].value.empty())
                throw Failure("a picture wants the name of its image");
            record.pictures.push_back(std::move(picture));
        } else if (type == "color") {
            expect_count(words, 5, 6, "color <name> <red> <green> <blue> [<fourth>]");
            // The bytes start at zero, so leaving out the fourth gives 0: 255 128 0 is stored as
            // 255, 128, 0, 0.
            SkinColorProperty color{words[1].value, {}};
            for (std::size_t i = 2; i < words.size(); ++i)
                color.bytes[i - 2] = static_cast<std::uint8_t>(number(words[i], 0, 255, "colour byte"));
            record.colors.push_back(std::move(color));
        } else if (type == "font") {
            expect_count(words, 3, 3, "font <name> \"<height> <bold> <italic> <underline> <face>\"");
            record.fonts.push_back({words[1].value, words[2].value});
        } else {
            throw Failure("unknown property type \"" + std::string(type) + "\"");
        }
    }

    // The two stacks grow and shrink together; the second keeps the keyword that opened each
    // record, for the nesting test and for the message of finish.
    std::vector<SkinRecordDescription*> open_;
    std::vector<const char*> open_kind_;
    bool seen_name_ = false;
};

} // namespace

std::variant<SkinDescription, SkinDescriptionError> parse_skin_description(std::string_view text)
{
    Parser parser;
    try {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            // Counted before the line is split, so numbering starts at 1 and blank or comment
            // lines count too. An error from finish carries the number of the last line.
            ++parser.line_number;
            std::vector<Token> words = split_line(text.substr(start, end - start));
            if (!words.empty())
                parser.line(std::move(words));
            start = end + 1;
        }
        parser.finish();
    } catch (const Failure& failure) {
        return SkinDescriptionError{parser.line_number, failure.message};
    }
    return std::move(parser.skin);
}
