// The resource script reader. A script is a list of statements, one per
// line, with blocks closed by "end"; '#' starts a comment. See
// res/README.md.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/framework/controls/control_messages.h"
#include "platform/framework/resources.h"
#include "platform/user/menu.h"
#include "platform/user/windows.h"

namespace platform::framework {

namespace {

// Turns the text of a resource script into a ResourceTable and merges such tables. Each line is
// split into Tokens, and Parser picks a handler by the first word. Handlers for menus, toolbars
// and dialogs pull further lines from the same read position until their "end", so the top loop
// resumes after the block. The first error stops the parse, and the line number is put in front of
// its message at the top. Results reach the caller's table only when the whole script has parsed,
// and a merge looks for clashes before it moves anything.
struct Token {
    enum class Kind { Word, Number, Text };
    Kind kind;
    std::string word;     // a word or a number's spelling
    long long number = 0; // a number
    std::u16string text;  // a quoted text
};

// Decodes one character per round, taking its length from the lead byte. The flag is only ever
// cleared, so the caller must set it to true first. On a bad sequence the part decoded so far is
// returned and should be ignored.
std::u16string utf8_to_utf16(std::string_view text, bool& ok)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        int length = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            ok = false;
            return out;
        }
        // Checked before the continuation bytes are read, so a character cut off at the end of the
        // text fails instead of reading beyond it.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            ok = false;
            return out;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                return out;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes (0x03 <<
            // 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if (code >= 0x10000) {
            // Codes above 0xFFFF need a surrogate pair. 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// Splits a line into tokens; false with `error` on a bad token.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // The rest of the line is a comment. A '#' inside quotes does not get here, because
            // the text branch consumes it.
            break;
        } else if (c == '"') {
            std::string raw;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // An escaped character other than n, r or t stands for itself, which is how a
                // quote or a backslash gets into a text. A backslash that ends the line is kept as
                // it is, and the text is then reported as not closed.
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    raw += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    raw += d;
                }
            }
            if (!closed) {
                error = "a text is not closed";
                return false;
            }
            bool ok = true;
            Token token{Token::Kind::Text, {}, 0, utf8_to_utf16(raw, ok)};
            if (!ok) {
                error = "a text is not UTF-8";
                return false;
            }
            tokens.push_back(std::move(token));
        } else {
            // A word also ends at a quote or a '#', so 5"Open"#x gives the number 5 and the text
            // Open with no blanks needed.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '"' && line[end] != '#')
                ++end;
            std::string word(line.substr(i, end - i));
            i = end;
            char* stop = nullptr;
            // Base 0 accepts C spellings: 0x10 is 16 and 010 is 8.
            const long long number = std::strtoll(word.c_str(), &stop, 0);
            // The whole spelling must be used up and begin with a digit or a minus sign. So 12px,
            // +5 and a lone minus sign are words, not numbers.
            if (!word.empty() && stop != nullptr && *stop == 0 &&
                (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
                tokens.push_back(Token{Token::Kind::Number, word, number, {}});
            else
                tokens.push_back(Token{Token::Kind::Word, word, 0, {}});
        }
    }
    return true;
}

// Links a style word of the script to its bits. The extended flag tells styles_from whether they
// go into the control's exStyle or its style.
struct StyleName {
    const char* name;
    DWORD style;
    bool extended;
};

// Names must match exactly, including case. A style missing from this table is an error in the
// script, so a new one needs a row here.
constexpr StyleName kStyleNames[] = {
    {"WS_GROUP", WS_GROUP, false},
    {"WS_TABSTOP", WS_TABSTOP, false},
    {"WS_DISABLED", WS_DISABLED, false},
    {"WS_BORDER", WS_BORDER, false},
    {"WS_VSCROLL", WS_VSCROLL, false},
    {"WS_HSCROLL", WS_HSCROLL, false},
    {"SS_LEFT", SS_LEFT, false},
    {"SS_CENTER", SS_CENTER, false},
    {"SS_RIGHT", SS_RIGHT, false},
    {"SS_ICON", SS_ICON, false},
    {"SS_NOPREFIX", SS_NOPREFIX, false},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE, false},
    {"BS_LEFT", BS_LEFT, false},
    {"BS_RIGHT", BS_RIGHT, false},
    {"BS_CENTER", BS_CENTER, false},
    {"BS_NOTIFY", BS_NOTIFY, false},
    {"ES_CENTER", ES_CENTER, false},
    {"ES_RIGHT", ES_RIGHT, false},
    {"ES_MULTILINE", ES_MULTILINE, false},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL, false},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL, false},
    {"ES_READONLY", ES_READONLY, false},
    {"ES_WANTRETURN", ES_WANTRETURN, false},
    {"ES_NUMBER", ES_NUMBER, false},
    {"ES_UPPERCASE", ES_UPPERCASE, false},
    {"ES_LOWERCASE", ES_LOWERCASE, false},
    {"ES_PASSWORD", ES_PASSWORD, false},
    {"LBS_SORT", LBS_SORT, false},
    {"LBS_NOTIFY", LBS_NOTIFY, false},
    {"CBS_SORT", CBS_SORT, false},
    {"CBS_DROPDOWN", CBS_DROPDOWN, false},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST, false},
    {"UDS_WRAP", UDS_WRAP, false},
    {"UDS_SETBUDDYINT", UDS_SETBUDDYINT, false},
    {"UDS_ARROWKEYS", UDS_ARROWKEYS, false},
    {"UDS_HORZ", UDS_HORZ, false},
    {"UDS_AUTOBUDDY", UDS_AUTOBUDDY, false},
    {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT, false},
    {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE, true},
};

// Links a control keyword to its window class and starting style. Several keywords share the
// button class and differ only in style.
struct ControlKind {
    const char* name;
    const char16_t* className;
    DWORD style;
};

// Style words in a script only add bits, so what a row sets here cannot be taken away by one. Rows
// without WS_TABSTOP, such as radio, can still gain it from the script.
constexpr ControlKind kControlKinds[] = {
    {"static", WC_STATIC, SS_LEFT},
    {"button", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP},
    {"defbutton", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"checkbox", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"radio", WC_BUTTON, BS_AUTORADIOBUTTON},
    {"groupbox", WC_BUTTON, BS_GROUPBOX},
    {"edit", WC_EDIT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"combo", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"list", WC_LISTBOX, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"updown", UPDOWN_CLASS, UDS_ARROWKEYS},
};

// Reads a script once, from start to end. It keeps a view of the script and a reference to the
// file reader, so both must outlive it. The current line's tokens are shared by all methods and
// replaced by next_line, so a handler must copy what it needs before it reads on.
class Parser {
public:
    Parser(std::string_view script, const ResourceFileReader& readFile) : script_(script), readFile_(readFile) {}

    // Each successful statement has consumed its whole block, so the loop goes on after the
    // block's "end". The number in a message is that of the line last read, so a block that is
    // never closed is reported at the end of the script.
    bool run(ResourceTable& table, std::string& error)
    {
        while (next_line()) {
            if (tokens_.empty())
                continue;
            if (!statement(table)) {
                error = "line " + std::to_string(lineNumber_) + ": " + error_;
                return false;
            }
        }
        return true;
    }

private:
    // Loads the next line's tokens, and returns false only when the script is used up. Blank and
    // comment lines return true with no tokens, so callers must test for that before they look at
    // the first token.
    bool next_line()
    {
        while (position_ <= script_.size()) {
            // A last line without a line break finds no '\n', and the minimum then cuts it at the
            // end of the script.
            const std::size_t end = std::min(script_.find('\n', position_), script_.size());
            const std::string_view line = script_.substr(position_, end - position_);
            // Stepping past the break also ends the loop. For "a\nb", 3 characters long, the
            // position goes 0, 2, 4 and two lines are read. "a\n" gives a second, empty line.
            position_ = end + 1;
            ++lineNumber_;
            tokens_.clear();
            if (!tokenize(line, tokens_, error_)) {
                tokens_.clear();
                // Returning false would look like the end of the script, so a bad line is passed
                // on as one marker word. Tokens found before the fault are dropped, and the
                // tokenizer's message waits in error_.
                tokens_.push_back(Token{Token::Kind::Word, "\x01", 0, {}}); // reported by statement
                return true;
            }
            return true;
        }
        return false;
    }

    // Always returns false, so a check can store its message and give up in one return statement.
    bool fail(std::string what)
    {
        error_ = std::move(what);
        return false;
    }

    // Out-of-range positions simply do not match, so callers need not test the token count. The
    // kind is compared too, so a quoted "end" does not close a block.
    bool is_word(std::size_t i, const char* word) const
    {
        return i < tokens_.size() && tokens_[i].kind == Token::Kind::Word && tokens_[i].word == word;
    }

    bool number_at(std::size_t i, long long& value, const char* what)
    {
        if (i >= tokens_.size() || tokens_[i].kind != Token::Kind::Number)
            return fail(std::string("expected ") + what);
        value = tokens_[i].number;
        return true;
    }

    // Zero is refused because the resource loaders take id 0 as no id, and a toolbar uses 0 for a
    // separator. The upper limit is what fits a 16-bit resource name. The range is tested before
    // the cast, so a large number cannot wrap into a valid id.
    bool id_at(std::size_t i, UINT& id, const char* what)
    {
        long long value = 0;
        if (!number_at(i, value, what))
            return false;
        if (value < 1 || value > 0xFFFF)
            return fail(std::string(what) + " must be 1 to 65535");
        id = static_cast<UINT>(value);
        return true;
    }

    bool text_at(std::size_t i, std::u16string& text, const char* what)
    {
        if (i >= tokens_.size() || tokens_[i].kind != Token::Kind::Text)
            return fail(std::string("expected ") + what + " in quotes");
        text = tokens_[i].text;
        return true;
    }

    // Ends a statement's checks: the token at this position must not exist. Numbers keep their
    // spelling, so they appear in the message as written, while a text is shown only as dots in
    // quotes.
    bool no_more(std::size_t i)
    {
        if (i < tokens_.size())
            return fail("unexpected '" +
                        (tokens_[i].kind == Token::Kind::Text ? std::string("\"...\"") : tokens_[i].word) + "'");
        return true;
    }

    bool read_file(const std::u16string& path, std::vector<std::uint8_t>& bytes)
    {
        std::string narrow;
        for (char16_t c : path) {
            // With only ASCII let through, the cast to char below loses nothing.
            if (c >= 0x80)
                return fail("file names are plain ASCII");
            narrow += static_cast<char>(c);
        }
        // Two dots in a row are refused anywhere in the path, so a plain name such as a..b.bmp
        // fails as well.
        if (narrow.empty() || narrow[0] == '/' || narrow.find("..") != std::string::npos)
            return fail("a file must lie within the script's folder");
        // An empty reader function counts as a file that cannot be read, so a script that names no
        // files can be parsed without a reader.
        auto data = readFile_ ? readFile_(narrow) : std::nullopt;
        if (!data)
            return fail("cannot read " + narrow);
        bytes = std::move(*data);
        return true;
    }

    bool statement(ResourceTable& table)
    {
        if (is_word(0, "\x01"))
            return false; // the tokenizer's error
        // The callers skip lines without tokens, so the first one exists. This reference points
        // into tokens_, which the block handlers replace, so it must not be used after one of them
        // has run.
        const std::string& keyword = tokens_[0].word;
        if (tokens_[0].kind != Token::Kind::Word)
            return fail("a statement begins with a word");
        UINT id = 0;
        if (keyword == "string") {
            std::u16string text;
            if (!id_at(1, id, "a string id") || !text_at(2, text, "the string") || !no_more(3))
                return false;
            if (table.strings.count(id))
                return fail("string " + std::to_string(id) + " is defined twice");
            table.strings[id] = text;
            return true;
        }
        if (keyword == "bitmap" || keyword == "icon") {
            std::u16string path;
            if (!id_at(1, id, "an id") || !text_at(2, path, "a file name") || !no_more(3))
                return false;
            auto& map = keyword == "bitmap" ? table.bitmaps : table.icons;
            if (map.count(id))
                return fail(keyword + " " + std::to_string(id) + " is defined twice");
            // The entry is created before the file is read. If reading fails, it stays behind
            // empty, but the parse fails too and parse_resource_script discards the whole table.
            return read_file(path, map[id]);
        }
        if (keyword == "menu")
            return menu(table);
        if (keyword == "toolbar")
            return toolbar(table);
        if (keyword == "dialog")
            return dialog(table);
        return fail("unknown statement '" + keyword + "'");
    }

    // Takes the flag words in any order and adds their bits. At any other token no_more does the
    // reporting, and it must fail there because the token exists.
    bool flags_from(std::size_t i, UINT& flags)
    {
        for (; i < tokens_.size(); ++i) {
            if (is_word(i, "grayed"))
                flags |= MF_GRAYED;
            else if (is_word(i, "checked"))
                flags |= MF_CHECKED;
            else
                return no_more(i);
        }
        return true;
    }

    // Items until "end"; popups nest.
    bool menu_items(std::vector<MenuTemplateItem>& items)
    {
        while (next_line()) {
            if (tokens_.empty())
                continue;
            if (is_word(0, "\x01"))
                return false;
            if (is_word(0, "end"))
                return no_more(1);
            // A fresh item for each line, so nothing carries over from the one before. An "item"
            // line does not set the kind and relies on the type's default.
            MenuTemplateItem item;
            if (is_word(0, "separator")) {
                item.kind = MenuTemplateItem::Kind::Separator;
                if (!no_more(1))
                    return false;
            } else if (is_word(0, "item")) {
                if (!id_at(1, item.id, "a command id") || !text_at(2, item.text, "the item's text") ||
                    !flags_from(3, item.flags))
                    return false;
            } else if (is_word(0, "popup")) {
                item.kind = MenuTemplateItem::Kind::Popup;
                if (!text_at(1, item.text, "the popup's title"))
                    return false;
                std::size_t next = 2;
                // The number after a popup's title is optional. Looking at the token's kind first
                // keeps a missing number from being an error.
                if (next < tokens_.size() && tokens_[next].kind == Token::Kind::Number) {
                    if (!id_at(next, item.id, "the title's string id"))
                        return false;
                    ++next;
                }
                // The nested call reads up to the popup's own "end", so this loop carries on with
                // the line after it. Each open popup therefore needs an "end" of its own.
                if (!no_more(next) || !menu_items(item.items))
                    return false;
            } else {
                return fail("expected item, popup, separator or end");
            }
            items.push_back(std::move(item));
        }
        return fail("a block is not closed with end");
    }

    bool menu(ResourceTable& table)
    {
        MenuTemplate menu;
        if (!id_at(1, menu.id, "a menu id") || !no_more(2))
            return false;
        // Tested before the items are read, so a repeated id is reported at the line that opens
        // the menu.
        if (table.menus.count(menu.id))
            return fail("menu " + std::to_string(menu.id) + " is defined twice");
        const int line = lineNumber_;
        if (!menu_items(menu.items))
            return false;
        (void)line;
        table.menus[menu.id] = std::move(menu);
        return true;
    }

    bool toolbar(ResourceTable& table)
    {
        ToolbarTemplate bar;
        long long width = 0;
        long long height = 0;
        if (!id_at(1, bar.id, "a toolbar id"))
            return false;
        // After the toolbar's id, a mistake in the order or kind of tokens replaces the narrower
        // message with the full form of the statement.
        if (!is_word(2, "bitmap") || !id_at(3, bar.bitmapId, "the image bitmap's id"))
            return fail("expected: toolbar <id> bitmap <id> size <width> <height>");
        if (!is_word(4, "size") || !number_at(5, width, "the button width") ||
            !number_at(6, height, "the button height") || !no_more(7))
            return fail("expected: toolbar <id> bitmap <id> size <width> <height>");
        if (width < 1 || width > 64 || height < 1 || height > 64)
            return fail("button images are 1 to 64 pixels");
        bar.buttonWidth = static_cast<int>(width);
        bar.buttonHeight = static_cast<int>(height);
        if (table.toolbars.count(bar.id))
            return fail("toolbar " + std::to_string(bar.id) + " is defined twice");
        while (next_line()) {
            if (tokens_.empty())
                continue;
            if (is_word(0, "end")) {
                if (!no_more(1))
                    return false;
                table.toolbars[bar.id] = std::move(bar);
                return true;
            }
            // A separator is stored as command 0. Button ids start at 1, so the two cannot be
            // confused in the list.
            UINT command = 0;
            if (is_word(0, "separator")) {
                if (!no_more(1))
                    return false;
            } else if (!is_word(0, "button") || !id_at(1, command, "a command id") || !no_more(2)) {
                // A line that does begin with "button" already has its exact error from id_at or
                // no_more, which a second call to fail would overwrite.
                return is_word(0, "button") ? false : fail("expected button, separator or end");
            }
            bar.buttons.push_back(command);
        }
        return fail("a block is not closed with end");
    }

    bool rectangle_at(std::size_t i, RECT& rect)
    {
        long long v[4];
        const char* names[4] = {"x", "y", "width", "height"};
        for (int k = 0; k < 4; ++k)
            if (!number_at(i + static_cast<std::size_t>(k), v[k], names[k]))
                return false;
        // Positions must fit 16 signed bits, and sizes run from 0 to 32767. The largest sum is
        // 32767 + 32767 = 65534, so the right and bottom edges fit a LONG.
        if (v[2] < 0 || v[3] < 0 || v[0] < -32768 || v[0] > 32767 || v[1] < -32768 || v[1] > 32767 || v[2] > 32767 ||
            v[3] > 32767)
            return fail("a rectangle is out of range");
        // The script gives a size, but RECT holds edges: 10 20 100 30 becomes left 10, top 20,
        // right 110, bottom 50.
        rect = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                    static_cast<LONG>(v[1] + v[3])};
        return true;
    }

    // Changes the style the control already has, so the caller must set the starting style first.
    // The words may come in any order, except that "items" has to be last.
    bool styles_from(std::size_t i, DialogControlTemplate& control)
    {
        for (; i < tokens_.size(); ++i) {
            if (is_word(i, "hidden")) {
                // Handled apart from the style table because it clears a bit where the table's
                // names set one.
                control.style &= ~WS_VISIBLE;
                continue;
            }
            if (is_word(i, "items")) {
                // Everything after "items" must be a quoted text, so a style word placed here is
                // an error and not a style.
                for (++i; i < tokens_.size(); ++i) {
                    if (tokens_[i].kind != Token::Kind::Text)
                        return fail("items are texts in quotes");
                    control.items.push_back(tokens_[i].text);
                }
                return true;
            }
            bool known = false;
            for (const StyleName& style : kStyleNames) {
                if (is_word(i, style.name)) {
                    (style.extended ? control.exStyle : control.style) |= style.style;
                    known = true;
                }
            }
            if (!known)
                return fail("unknown style '" + (tokens_[i].kind == Token::Kind::Word ? tokens_[i].word : "\"...\"") +
                            "'");
        }
        return true;
    }

    bool dialog(ResourceTable& table)
    {
        DialogTemplate dialog;
        if (!id_at(1, dialog.id, "a dialog id") || !text_at(2, dialog.caption, "the caption"))
            return false;
        dialog.rect = RECT{0, 26, 240, 294}; // the work area between the shell's bars
        // The four numbers are optional as a group: either none follow the caption, or all of x,
        // y, width and height do, and nothing after them.
        if (tokens_.size() > 3 && (!rectangle_at(3, dialog.rect) || !no_more(7)))
            return false;
        if (table.dialogs.count(dialog.id))
            return fail("dialog " + std::to_string(dialog.id) + " is defined twice");
        while (next_line()) {
            if (tokens_.empty())
                continue;
            if (is_word(0, "\x01"))
                return false;
            if (is_word(0, "end")) {
                if (!no_more(1))
                    return false;
                table.dialogs[dialog.id] = std::move(dialog);
                return true;
            }
            const ControlKind* kind = nullptr;
            for (const ControlKind& candidate : kControlKinds)
                if (is_word(0, candidate.name))
                    kind = &candidate;
            if (kind == nullptr)
                return fail("unknown control kind '" + tokens_[0].word + "'");
            DialogControlTemplate control;
            control.className = kind->className;
            // Set before styles_from runs, because "hidden" has to find WS_VISIBLE there to remove
            // it.
            control.style = WS_CHILD | WS_VISIBLE | kind->style;
            long long id = 0;
            // The id is read as a plain number because id_at would refuse -1 and 0, which controls
            // may use. The text must be written even when it is empty, as the rectangle is
            // expected right after it.
            if (!number_at(1, id, "a control id") || !text_at(2, control.text, "the control's text") ||
                !rectangle_at(3, control.rect) || !styles_from(7, control))
                return false;
            if (id < -1 || id > 0xFFFF)
                return fail("a control id is -1 (none) or 0 to 65535");
            control.id = static_cast<int>(id);
            // Only positive ids must be unique within the dialog. Any number of controls, such as
            // plain labels, may share -1 or 0.
            if (control.id > 0)
                for (const DialogControlTemplate& other : dialog.controls)
                    if (other.id == control.id)
                        return fail("control " + std::to_string(id) + " is used twice");
            dialog.controls.push_back(std::move(control));
        }
        return fail("a block is not closed with end");
    }

    std::string_view script_;
    const ResourceFileReader& readFile_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
    std::vector<Token> tokens_;
    std::string error_;
};

} // namespace

// Parses into a table of its own, so on failure the caller's table is left as it was. On success
// the old contents are replaced, not added to; combining scripts is the job of
// merge_resource_tables.
bool parse_resource_script(std::string_view script, const ResourceFileReader& readFile, ResourceTable& table,
                           std::string& error)
{
    ResourceTable parsed;
    Parser parser(script, readFile);
    if (!parser.run(parsed, error))
        return false;
    table = std::move(parsed);
    return true;
}

namespace {

// A template because the maps hold different value types. It stops at the first id found in both
// maps and names it in the message.
template <typename Map>
bool find_duplicate(const Map& into, const Map& from, const char* kind, std::string& error)
{
    for (const auto& entry : from)
        if (into.count(entry.first)) {
            error = std::string(kind) + " " + std::to_string(entry.first) + " is defined twice";
            return true;
        }
    return false;
}

// Since emplace keeps an entry that is already there, a shared id would silently lose the new one.
// That is why find_duplicate must run first.
template <typename Map>
void move_entries(Map& into, Map& from)
{
    for (auto& entry : from)
        into.emplace(entry.first, std::move(entry.second));
}

} // namespace

// Ids need to be unique only within a kind, so string 5 and bitmap 5 can live side by side. All
// six kinds are compared before the first move, so a failed merge leaves the target unchanged. The
// second table is taken by value, which lets its contents be moved out.
bool merge_resource_tables(ResourceTable& into, ResourceTable from, std::string& error)
{
    if (find_duplicate(into.bitmaps, from.bitmaps, "bitmap", error) ||
        find_duplicate(into.icons, from.icons, "icon", error) ||
        find_duplicate(into.strings, from.strings, "string", error) ||
        find_duplicate(into.menus, from.menus, "menu", error) ||
        find_duplicate(into.toolbars, from.toolbars, "toolbar", error) ||
        find_duplicate(into.dialogs, from.dialogs, "dialog", error))
        return false;
    move_entries(into.bitmaps, from.bitmaps);
    move_entries(into.icons, from.icons);
    move_entries(into.strings, from.strings);
    move_entries(into.menus, from.menus);
    move_entries(into.toolbars, from.toolbars);
    move_entries(into.dialogs, from.dialogs);
    return true;
}

} // namespace platform::framework
