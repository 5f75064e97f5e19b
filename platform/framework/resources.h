// The program's resources: bitmaps and icons (BMP or PNG file images),
// strings, menus, toolbars and dialog templates, read from a resource
// script (the format is described in res/README.md) and the files it
// names. The build compiles res/ into the program; tests install tables
// of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/types.h"

namespace platform::framework {

struct DialogControlTemplate {
    std::u16string className; // STATIC, BUTTON, EDIT, COMBOBOX, LISTBOX, msctls_updown32
    int id = -1;
    DWORD style = 0; // with WS_CHILD, and WS_VISIBLE unless hidden
    DWORD exStyle = 0;
    std::u16string text;
    RECT rect{};                       // in the dialog's client coordinates
    std::vector<std::u16string> items; // a combo or list box's initial items
};

struct DialogTemplate {
    UINT id = 0;
    std::u16string caption;
    DWORD style = 0;
    RECT rect{}; // on the screen
    std::vector<DialogControlTemplate> controls;
};

struct MenuTemplateItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    UINT id = 0; // a command's id; a popup's title string id (0 when none)
    std::u16string text;
    UINT flags = 0;                      // MF_GRAYED, MF_CHECKED
    std::vector<MenuTemplateItem> items; // a popup's
};

struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuTemplateItem> items;
};

struct ToolbarTemplate {
    UINT id = 0;
    UINT bitmapId = 0; // the button images side by side
    int buttonWidth = 16;
    int buttonHeight = 16;
    std::vector<UINT> buttons; // command ids; 0 is a separator
};

struct ResourceTable {
    std::map<UINT, std::vector<std::uint8_t>> bitmaps; // BMP or PNG file bytes
    std::map<UINT, std::vector<std::uint8_t>> icons;
    std::map<UINT, std::u16string> strings;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, ToolbarTemplate> toolbars;
    std::map<UINT, DialogTemplate> dialogs;
};

// Reads a file the script names (a path relative to the script); nullopt
// when it cannot be read.
using ResourceFileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

// Parses a resource script (UTF-8). On failure returns false with
// "line N: what is wrong" in `error`, and `table` is left as it was.
bool parse_resource_script(std::string_view script, const ResourceFileReader& readFile, ResourceTable& table,
                           std::string& error);

// Adds the resources of `from` to `into`; false with "... is defined twice"
// in `error` when an id of a kind is in both (`into` is then unchanged).
bool merge_resource_tables(ResourceTable& into, ResourceTable from, std::string& error);

// The table resources are loaded from: the program's own (compiled in
// from res/) unless one was installed.
const ResourceTable& resources();
// Installs a table (null: back to the program's); returns the one
// installed before, which the caller may put back.
std::shared_ptr<const ResourceTable> install_resources(std::shared_ptr<const ResourceTable> table);

// The program's table, parsed once from what the build compiled in.
std::shared_ptr<const ResourceTable> program_resources();

} // namespace platform::framework
