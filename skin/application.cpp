/*
 * Keeps one process-wide object that sets up COM and the scheduler and tears them down in reverse.
 * For run-once programs, a named mutex serialises start-up while a window enumeration looks for a
 * running copy; the static callback gets the object through its LPARAM and leaves its answer in
 * the object's members.
 */
#include "skin/application.h"

#include "runtime/active_scheduler.h"
#include "runtime/com_init.h"
#include "runtime/fatal_error.h"
#include "runtime/log.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/threads.h"
#include "platform/user/cursors.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

#include <string>

namespace {

constexpr const char16_t* class_name_prefix = u"TrovikClass_";
// The guard reads other windows' class names into a buffer of this many
// units, the terminator included: a longer class name of ours could never
// be told apart.
constexpr int class_name_buffer = 39;

Application* the_application = nullptr;

void log_destruction_step(const char* step)
{
    get_log() << std::to_string(GetTickCount()).c_str() << " Application::~Application " << step << "\n";
}

} // namespace

Application::Application(HINSTANCE module_instance, const String& name)
    : module_instance_(module_instance), class_name_(String(class_name_prefix) + name)
{
    com_ = std::make_unique<ComInit>();
    // The prefix takes 12 units, so a name of 26 gives 38 and passes, while 27 gives 39 and stops
    // here.
    if (class_name_.size() >= static_cast<std::size_t>(class_name_buffer))
        gluck(u"Application::Application", u"Application name is too long. Sorry.");
    if (the_application != nullptr)
        gluck(u"Application::Application", u"instance != 0");
    the_application = this;
    scheduler_ = std::make_unique<CActiveScheduler>(module_instance_);
    set_active_scheduler(scheduler_.get());
}

Application::~Application()
{
    log_destruction_step("1");
    // Unpublished before it is destroyed, so that nothing can fetch a dead scheduler; COM goes
    // last because it was set up first.
    set_active_scheduler(nullptr);
    scheduler_.reset();
    log_destruction_step("2");
    release_instance_mutex();
    log_destruction_step("3");
    com_.reset();
    log_destruction_step("4");
    the_application = nullptr;
}

Application* Application::instance() { return the_application; }

bool Application::forward_to_running_instance(const String& command_line)
{
    instance_mutex_ = CreateMutexW(nullptr, FALSE, class_name_.c_str());
    if (instance_mutex_ == nullptr)
        return false;
    // A later copy waits here until the running one has finished starting.
    WaitForSingleObject(instance_mutex_, INFINITE);
    // Kept in a member because the enumeration callback receives only the object's address.
    command_line_ = command_line;
    other_instance_found_ = false;
    EnumWindows(&Application::enum_windows_proc, reinterpret_cast<LPARAM>(this));
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return other_instance_found_;
}

void Application::release_instance_mutex()
{
    SetCursor(nullptr);
    if (instance_mutex_ == nullptr)
        return;
    ReleaseMutex(instance_mutex_);
    CloseHandle(instance_mutex_);
    instance_mutex_ = nullptr;
}

BOOL Application::enum_windows_proc(HWND window, LPARAM application)
{
    auto& self = *reinterpret_cast<Application*>(application);
    WCHAR name[class_name_buffer] = {};
    const int length = GetClassNameW(window, name, class_name_buffer);
    // A failed call returns 0 and leaves an empty name, which never matches because ours starts
    // with the prefix.
    name[length > 0 ? length : 0] = 0;
    // A window with a parent or owner is skipped even when its class matches.
    if (self.class_name_ != name || GetParent(window) != nullptr)
        return TRUE;

    self.other_instance_found_ = true;
    COPYDATASTRUCT data{};
    data.dwData = 0;
    // Counted in bytes without the terminator: 5 units give 10.
    data.cbData = static_cast<DWORD>(self.command_line_.size() * sizeof(char16_t));
    data.lpData = self.command_line_.data();
    // SendMessageW returns only after the window has handled the message, so the text stays alive
    // throughout. FALSE then ends the enumeration, and one window at most gets the command line.
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    return FALSE;
}
