// Handle types. A handle is a typed pointer to the platform's own object,
// so the layers that own an object kind define it and check it where the
// platform would fail on a bad handle. Only the names live here, so every
// layer can mention any handle.
#pragma once

namespace platform {
namespace user {
class Window;
class Menu;
class Icon;
class Cursor;
} // namespace user
namespace gdi {
class DeviceContext;
class GdiObject;
class Bitmap;
class Pen;
class Brush;
class Font;
class Region;
} // namespace gdi
namespace kernel {
class RegistryKey;
class Module;
} // namespace kernel
} // namespace platform

using HWND = platform::user::Window*;
using HMENU = platform::user::Menu*;
using HICON = platform::user::Icon*;
using HCURSOR = platform::user::Cursor*;

using HDC = platform::gdi::DeviceContext*;
using HGDIOBJ = platform::gdi::GdiObject*;
using HBITMAP = platform::gdi::Bitmap*;
using HPEN = platform::gdi::Pen*;
using HBRUSH = platform::gdi::Brush*;
using HFONT = platform::gdi::Font*;
using HRGN = platform::gdi::Region*;

using HKEY = platform::kernel::RegistryKey*;
using HINSTANCE = platform::kernel::Module*;
using HMODULE = HINSTANCE;
