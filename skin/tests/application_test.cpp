/*
 * Tests how Application sets up and takes down process-wide state: the single instance, the
 * scheduler, COM, the log lines of its destructor, and the named mutex that guards start-up. Each
 * fixture resets the windowing state after its test, so windows do not leak into the next one. The
 * guard tests create windows that record WM_COPYDATA through a global pointer, and probe the mutex
 * from a second thread before, during and after the guarded time.
 */
#include "skin/application.h"

#include "runtime/active.h"
#include "runtime/active_scheduler.h"
#include "runtime/fatal_error.h"
#include "runtime/tests/log_test_support.h"
#include "runtime/thread.h"

#include "platform/kernel/com.h"
#include "platform/kernel/threads.h"
#include "platform/testing/virtual_clock.h"
#include "platform/user/cursors.h"
#include "platform/user/messages.h"
#include "platform/user/windowing_reset.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct WindowingReset {
    ~WindowingReset() { platform::user::reset_windowing(); }
};

class ApplicationTest : public testing::Test {
protected:
    // A base class member, so in GuardTest the reset comes after the Application has been
    // destroyed.
    WindowingReset reset;
};

TEST_F(ApplicationTest, HoldsTheClassNameTheSchedulerAndTheApartmentWhileItLives)
{
    ASSERT_EQ(Application::instance(), nullptr);
    {
        auto* const module = reinterpret_cast<HINSTANCE>(0x400000);
        const Application application(module, u"Wendle");
        EXPECT_EQ(Application::instance(), &application);
        EXPECT_EQ(application.hinstance(), module);
        EXPECT_EQ(application.class_name(), u"TrovikClass_Wendle");
        EXPECT_EQ(active_scheduler(), &application.scheduler());
        EXPECT_EQ(platform::kernel::comJoinCount(), 1);
        EXPECT_NE(FindWindowW(u"CActiveSchedulerClass", u"CActiveScheduler"), nullptr);
    }
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_EQ(active_scheduler(), nullptr);
    EXPECT_EQ(platform::kernel::comJoinCount(), 0);
    EXPECT_EQ(FindWindowW(u"CActiveSchedulerClass", u"CActiveScheduler"), nullptr);

    // One after the other is fine.
    const Application next(nullptr, u"Wendle");
    EXPECT_EQ(Application::instance(), &next);
}

TEST_F(ApplicationTest, ActiveObjectsCompleteThroughItsScheduler)
{
    struct Job : CActive {
        int runs = 0;
        void RunL() override { ++runs; }
        void DoCancel() override {}
    };
    class Worker : public Thread {
    public:
        explicit Worker(Job& job) : job_(job) {}
        ~Worker() override { join(); }

    private:
        void run() override { job_.notify(); }
        Job& job_;
    };

    const Application application(nullptr, u"Wendle");
    Job job;
    // Made active before the thread starts, so notify() cannot come before the job is waiting.
    job.set_active();
    // Declared after job, so its destructor joins the thread while the job it refers to still
    // exists.
    Worker worker(job);
    ASSERT_TRUE(worker.start());
    MSG message{};
    // The job completes only while this thread pumps messages. GetMessageW gives 0 for WM_QUIT and
    // -1 for an error; either ends the loop.
    while (job.runs == 0 && GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    EXPECT_EQ(job.runs, 1);
    EXPECT_FALSE(job.is_active());
}

TEST_F(ApplicationTest, TheLongestNameIsAcceptedAndOneMoreIsFatal)
{
    const String longest(26, u'n'); // "TrovikClass_" and 26: 38 units
    {
        const Application application(nullptr, longest);
        EXPECT_EQ(application.class_name().size(), 38u);
    }
    // The style is a process-wide flag, saved here and put back at the end so other tests keep
    // theirs.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    // EXPECT_EXIT runs the statement in a child process, so the fatal exit does not end the test
    // run. The name makes 12 + 27 = 39 units, one too many.
    EXPECT_EXIT({ const Application application(nullptr, longest + u"n"); },
                testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: Application name is too long. Sorry. @ Application::Application\n");
    EXPECT_EXIT(
        {
            const Application first(nullptr, u"Wendle");
            const Application second(nullptr, u"Other");
        },
        testing::ExitedWithCode(fatal_error_exit_code), "Gluck: instance != 0 @ Application::Application\n");
    GTEST_FLAG_SET(death_test_style, style);
}

class DestructionLogTest : public LoggingTest {
protected:
    WindowingReset reset;
};

TEST_F(DestructionLogTest, EachStepIsLoggedWithTheTickCount)
{
    // The tick count stays at 1000000 under this clock, which lets the log be compared as exact
    // text.
    platform::testing::VirtualClock clock;
    set_log_switch(1);
    {
        const Application application(nullptr, u"Wendle");
    }
    EXPECT_EQ(log_file_text(), u"1000000 Application::~Application 1\n"
                               u"1000000 Application::~Application 2\n"
                               u"1000000 Application::~Application 3\n"
                               u"1000000 Application::~Application 4\n");
}

// Windows that take WM_COPYDATA and keep what came.
struct Received {
    HWND window;
    ULONG_PTR data;
    std::u16string text;
    DWORD bytes;
};
// A window procedure is a plain function with no access to the fixture, so messages reach the log
// through this pointer; it is null outside GuardTest.
std::vector<Received>* received = nullptr;

LRESULT copy_data_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA && received != nullptr) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The text is copied because lpData is only valid while the message is being handled. Its
        // length comes from cbData, 58 bytes being 29 units, so no NUL is needed.
        received->push_back(Received{
            window, data->dwData,
            std::u16string(static_cast<const char16_t*>(data->lpData), data->cbData / sizeof(char16_t)), data->cbData});
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class GuardTest : public ApplicationTest {
protected:
    GuardTest()
    {
        received = &log;
        for (const char16_t* name : {u"TrovikClass_Wendle", u"TrovikClass_Wendlex", u"Other"}) {
            WNDCLASSW info{};
            info.lpfnWndProc = copy_data_procedure;
            info.lpszClassName = name;
            RegisterClassW(&info);
        }
    }
    // Runs before the members are destroyed, so the procedure cannot write to a dead log.
    ~GuardTest() override { received = nullptr; }

    static HWND make(const char16_t* class_name, DWORD style = WS_POPUP, HWND parent = nullptr)
    {
        return CreateWindowExW(0, class_name, u"", style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    }

    std::vector<Received> log;
    Application application{nullptr, u"Wendle"};
};

TEST_F(GuardTest, SendsTheCommandLineToTheTopLevelWindowOfItsClassOnly)
{
    // Skipped: another class, a longer class that starts alike, and a child
    // of the class.
    make(u"Other");
    make(u"TrovikClass_Wendlex");
    HWND parent = make(u"Other");
    make(u"TrovikClass_Wendle", WS_CHILD, parent);
    HWND running = make(u"TrovikClass_Wendle");
    HWND later = make(u"TrovikClass_Wendle");

    EXPECT_TRUE(application.forward_to_running_instance(u"/open \\My Documents\\move2.txt"));
    ASSERT_EQ(log.size(), 1u);
    // Which of the two is found first depends on the window order, so either is accepted; the size
    // above proves that only one message was sent.
    EXPECT_TRUE(log[0].window == running || log[0].window == later);
    EXPECT_EQ(log[0].data, 0u);
    EXPECT_EQ(log[0].text, u"/open \\My Documents\\move2.txt");
    // 29 units of text, with no NUL counted.
    EXPECT_EQ(log[0].bytes, 2u * 29u);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));

    application.release_instance_mutex();
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(GuardTest, AnEmptyCommandLineIsSentWithNoBytes)
{
    make(u"TrovikClass_Wendle");
    EXPECT_TRUE(application.forward_to_running_instance(String()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bytes, 0u);
    application.release_instance_mutex();
}

TEST_F(GuardTest, WithoutAWindowOfTheClassNothingIsFound)
{
    make(u"Other");
    make(u"TrovikClass_Wendlex");
    EXPECT_FALSE(application.forward_to_running_instance(u"x"));
    EXPECT_TRUE(log.empty());
    application.release_instance_mutex();
}

// Another thread stands for another copy of the program: it cannot take
// the mutex while the guard holds it.
DWORD try_to_take_the_guard()
{
    DWORD result = 0;
    // A mutex can be taken again by the thread that owns it, so only another thread sees it as
    // held.
    std::thread other([&] {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, u"TrovikClass_Wendle");
        result = WaitForSingleObject(mutex, 0);
        // Given back before the thread ends; an abandoned mutex would give the next wait
        // WAIT_ABANDONED instead of WAIT_OBJECT_0.
        if (result == WAIT_OBJECT_0)
            ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    other.join();
    return result;
}

TEST_F(GuardTest, TheMutexIsHeldUntilTheStartUpIsOver)
{
    EXPECT_EQ(try_to_take_the_guard(), WAIT_OBJECT_0);
    // No window of the class exists here, yet the mutex stays held afterwards: the guard does not
    // depend on finding a running copy.
    application.forward_to_running_instance(u"x");
    EXPECT_EQ(try_to_take_the_guard(), WAIT_TIMEOUT);
    application.release_instance_mutex();
    EXPECT_EQ(try_to_take_the_guard(), WAIT_OBJECT_0);
}

TEST_F(ApplicationTest, TheDestructorEndsAGuardedStartUp)
{
    {
        // A local object under ApplicationTest, since GuardTest already holds an Application and a
        // second one is fatal.
        Application application(nullptr, u"Wendle");
        application.forward_to_running_instance(u"x");
        EXPECT_EQ(try_to_take_the_guard(), WAIT_TIMEOUT);
    }
    EXPECT_EQ(try_to_take_the_guard(), WAIT_OBJECT_0);
    EXPECT_EQ(GetCursor(), nullptr);
}

} // namespace
