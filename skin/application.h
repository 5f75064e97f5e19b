// The process's one shell object of the skin library: the module instance,
// the window class name of every form window, the COM membership of the UI
// thread and the scheduler of active objects.
//
// It lives from before the first form is made until after the last one is
// gone. It also offers a guard for programs that run once: a later copy
// waits for the running copy's start-up, then hands its command line to the
// running copy's window.
//
// UI thread only.
#pragma once

#include "runtime/text_types.h"

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <memory>

class ComInit;
class CActiveScheduler;

class Application {
public:
    // The class name is "TrovikClass_" and the name: 38 units at most
    // (more is a fatal error), and a second Application is one too.
    Application(HINSTANCE module_instance, const String& name);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live Application, or null.
    static Application* instance();

    HINSTANCE hinstance() const { return module_instance_; }
    const String& class_name() const { return class_name_; }
    CActiveScheduler& scheduler() const { return *scheduler_; }

    // Waits until no other copy of the program is starting (the named mutex
    // of the class name), then sends the command line with WM_COPYDATA to
    // the first top-level window of the class. True when one was found. The
    // mutex is held, and the wait cursor shown, until
    // release_instance_mutex.
    bool forward_to_running_instance(const String& command_line);
    // Ends the guarded start-up; the destructor calls it too.
    void release_instance_mutex();

    static BOOL enum_windows_proc(HWND window, LPARAM application);

private:
    std::unique_ptr<ComInit> com_;
    HINSTANCE module_instance_;
    HANDLE instance_mutex_ = nullptr;
    String class_name_;
    std::unique_ptr<CActiveScheduler> scheduler_;
    bool other_instance_found_ = false;
    String command_line_;
};
