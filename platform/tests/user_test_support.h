// Windows that record the messages they get, for the windowing tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/user/messages.h"
#include "platform/user/windows.h"

namespace user_test {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the recording class gets, in order, and the handlers a
// test installs per message (the default procedure otherwise).
struct Recorder {
    std::vector<Received> log;
    std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;

    std::vector<UINT> messages_of(HWND window) const
    {
        std::vector<UINT> result;
        for (const Received& r : log) {
            if (r.window == window)
                result.push_back(r.message);
        }
        return result;
    }
    int count(HWND window, UINT message) const
    {
        int n = 0;
        for (const Received& r : log)
            n += r.window == window && r.message == message;
        return n;
    }
};

inline Recorder*& current_recorder()
{
    static Recorder* recorder = nullptr;
    return recorder;
}

inline LRESULT recording_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorder* recorder = current_recorder();
    if (recorder != nullptr) {
        recorder->log.push_back(Received{window, message, wParam, lParam});
        auto handler = recorder->handlers.find(message);
        if (handler != recorder->handlers.end())
            return handler->second(window, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the recording class (CS_DBLCLKS) under the given name.
inline void register_recording_class(const char16_t* name, HBRUSH background = nullptr)
{
    WNDCLASSW info{};
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = recording_procedure;
    info.lpszClassName = name;
    info.hbrBackground = background;
    RegisterClassW(&info);
}

inline HWND make_window(const char16_t* className, DWORD style, RECT rect, HWND parent = nullptr,
                        const char16_t* text = u"")
{
    return CreateWindowExW(0, className, text, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
}

} // namespace user_test
