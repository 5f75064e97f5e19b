// The SDL2 window: the screen scaled up, the left mouse button as the
// stylus (moves count only while it is pressed), the keyboard as key
// messages, and closing the window closing the program's windows.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/program_display.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/screen_layout.h"
#include "platform/user/shell.h"
#include "platform/user/window.h"

// The leak checker of sanitizer builds; absent (null) in other builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace platform::backend {

namespace {

// SDL's video start-up brings in the system's D-Bus library, which keeps
// allocations to the end of the process and adds to them while SDL pumps
// its events and draws: not leaks of ours, so the leak checker looks away
// while SDL opens, pumps, presents and closes.
class LeakCheckPause {
public:
    LeakCheckPause()
    {
        if (__lsan_disable)
            __lsan_disable();
    }
    ~LeakCheckPause()
    {
        if (__lsan_enable)
            __lsan_enable();
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

UINT virtual_key_of(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// Closing the window is the device's close request; a second request ends
// the message loop.
void request_close(int& requests)
{
    if (++requests > 1)
        PostQuitMessage(0);
    else
        request_program_close();
}

class SdlBackend final : public Backend, public user::InputWaiter {
public:
    bool open(int scale, std::string* reason)
    {
        const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
        if (!driverChosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        LeakCheckPause pause;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *reason = SDL_GetError();
            return false;
        }
        initialised_ = true;
        scale_ = scale;
        // A driver that shows nothing is no display, unless it was asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driverChosen && driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            *reason = std::string("only the ") + driver + " video driver is available";
            return false;
        }
        window_ = SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   user::kScreenWidth * scale, user::kScreenHeight * scale, 0);
        if (window_ == nullptr) {
            *reason = SDL_GetError();
            return false;
        }
        // The screen is small: the software renderer scales it at no cost
        // and needs no GL driver.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            *reason = SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, user::kScreenWidth, user::kScreenHeight);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, user::kScreenWidth,
                                     user::kScreenHeight);
        if (texture_ == nullptr) {
            *reason = SDL_GetError();
            return false;
        }
        wakeEvent_ = SDL_RegisterEvents(1);
        return true;
    }

    ~SdlBackend() override
    {
        LeakCheckPause pause;
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_DestroyWindow(window_);
        if (initialised_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            if (SDL_WasInit(0) == 0)
                SDL_Quit();
        }
    }

    void install() override
    {
        queue_ = &user::current_queue();
        previous_ = user::set_screen_presenter(this);
        user::set_input_waiter(*queue_, this);
    }

    void uninstall() override
    {
        if (queue_ != nullptr)
            user::set_input_waiter(*queue_, nullptr);
        user::set_screen_presenter(previous_);
        queue_ = nullptr;
    }

    void present(const gdi::Bitmap& screen) override
    {
        LeakCheckPause pause;
        SDL_UpdateTexture(texture_, nullptr, screen.row(0), screen.stride());
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    COLORREF presented_pixel(int x, int y) override
    {
        if (x < 0 || y < 0 || x >= user::kScreenWidth || y >= user::kScreenHeight)
            return CLR_INVALID;
        // The centre of the scaled pixel, read back from what the window
        // shows: the last presented screen drawn again, not yet presented.
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        const int failed = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
        const int px = x * width / user::kScreenWidth + width / user::kScreenWidth / 2;
        const int py = y * height / user::kScreenHeight + height / user::kScreenHeight / 2;
        const Uint32 pixel = pixels[static_cast<std::size_t>(py) * width + px];
        return failed ? CLR_INVALID : gdi::colour_from_pixel(pixel);
    }

    void wait_for_input(int timeoutMs) override
    {
        // Only SDL's own pumping runs with the leak checker looking away;
        // the events are handled after it.
        std::vector<SDL_Event> events;
        {
            LeakCheckPause pause;
            SDL_Event event;
            const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
            if (got) {
                do
                    events.push_back(event);
                while (SDL_PollEvent(&event));
            }
        }
        for (const SDL_Event& event : events)
            handle(event);
    }

    void wake() override
    {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event); // safe from any thread
    }

private:
    void handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                user::stylus_down(POINT{event.button.x, event.button.y});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                user::stylus_move(POINT{event.motion.x, event.motion.y});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                user::stylus_up(POINT{event.button.x, event.button.y});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (UINT key = virtual_key_of(event.key.keysym.sym)) {
                if (event.type == SDL_KEYDOWN)
                    user::key_down(key);
                else
                    user::key_up(key);
            }
            break;
        case SDL_TEXTINPUT: {
            // Keys give the plain characters; what the host's input method
            // composes beyond them (accented letters, other scripts) comes
            // as the input panel's result.
            const std::u16string text = utf16_from_utf8(event.text.text);
            if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0x7f; }))
                user::deliver_input_method_result(text);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                present(user::screen_bitmap());
            break;
        case SDL_QUIT: request_close(closeRequests_); break;
        default: break;
        }
    }

    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 wakeEvent_ = 0;
    user::ThreadQueue* queue_ = nullptr;
    user::ScreenPresenter* previous_ = nullptr;
    int closeRequests_ = 0;
    int scale_ = 1;
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend(int scale, std::string* reason)
{
    std::string ignored;
    if (reason == nullptr)
        reason = &ignored;
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->open(std::clamp(scale, 1, 8), reason))
        return nullptr;
    return backend;
}

} // namespace platform::backend
