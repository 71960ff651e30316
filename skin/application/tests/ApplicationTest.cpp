/*
 * Tests the single-instance check with real processes: second_start runs this program again as a
 * child that calls show_running_instance and answers with its exit code. Meanwhile the parent
 * pumps messages in run_until_exit, so that RunningInstance::proc can take the child's text. The
 * ApplicationChild tests are the children's bodies and skip themselves in an ordinary run. What
 * proc receives goes into static lists shared by the whole process, so a test that reads them
 * clears them first.
 */
#include "common/log/Gluck.h"
#include "skin/application/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "Device.h"
#include "MessagePump.h"
#include "common/tests/support/LoggingDevice.h"
#include "platform/tests/ChildProcess.h"

using namespace tess;
using tess::testing::ChildProcess;

namespace {

// The running instance's side: a hidden main window of the program's class
// that keeps every text it receives.
struct RunningInstance {
    // The windows that received them.
    static std::vector<HWND>& receivers() {
        static std::vector<HWND> windows;
        return windows;
    }
    static std::vector<std::u16string>& received() {
        static std::vector<std::u16string> texts;
        return texts;
    }
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_COPYDATA) {
            auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
            // Application sends its command line with dwData 0; other data is acknowledged but not
            // recorded.
            if (cds->dwData == 0) {
                receivers().push_back(h);
                // The text is copied, as the sender's data is valid only while the message is
                // handled. The length comes from cbData because no terminating zero is sent: 16
                // bytes make 8 characters.
                received().emplace_back(static_cast<const char16_t*>(cds->lpData), cds->cbData / 2);
            }
            return TRUE;
        }
        return DefWindowProcW(h, m, w, l);
    }
    // The main window (hidden) and a form window it owns.
    static HWND open(Application& app) {
        // The class name must already hold the application's name, so show_running_instance has to
        // be called before this.
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = app.class_name().c_str();
        RegisterClassW(&wc);
        HWND main = CreateWindowExW(0, app.class_name().c_str(), u"Loading...", WS_SYSMENU, 0, 0,
                                    100, 100, nullptr, nullptr, app.instance(), nullptr);
        // Has the same class as the main window but is owned by it, which lets a test see that the
        // search passes over owned windows.
        CreateWindowExW(0, app.class_name().c_str(), u"child form", WS_POPUP, 0, 0, 10, 10, main,
                        nullptr, app.instance(), nullptr);
        return main;
    }
};

// Pumps this thread's messages (the running instance answers WM_COPYDATA
// from its message loop) until the child ends; returns its exit code.
int run_until_exit(ChildProcess& child, HWND main) {
    constexpr UINT kChildEnded = WM_APP + 1;
    int code = -1;
    // The blocking wait needs a thread of its own: the child's SendMessageW returns only after
    // this thread has handled the message, so waiting here would leave both processes stuck.
    std::thread waiter([&] {
        code = child.wait();
        PostMessageW(main, kChildEnded, 0, 0);
    });
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != kChildEnded) {
        DispatchMessageW(&msg);
    }
    // After the join the waiter's write to code is complete and may be read, even when the loop
    // ended for another reason than the posted message.
    waiter.join();
    return code;
}

// Runs this program again as a second start of "panelconf" with
// `command_line`; its exit code is 0 when it found the running instance.
int second_start(const std::filesystem::path& root, const std::string& command_line, HWND main) {
    ChildProcess child("ApplicationChild.SecondStart", root, {"TESS_COMMAND_LINE=" + command_line});
    return run_until_exit(child, main);
}

}  // namespace

TEST(ApplicationChild, SecondStart) {
    if (ChildProcess::device().empty())
        GTEST_SKIP() << "runs only as a child process";
    device::Device::boot(ChildProcess::device());
    Application app(nullptr);
    const char* line = std::getenv("TESS_COMMAND_LINE");
    std::string narrow = line != nullptr ? line : "";
    // Widens the argument byte by byte, which is right for the ASCII text these tests pass.
    bool found =
        app.show_running_instance(std::u16string(narrow.begin(), narrow.end()), u"panelconf");
    // Leaves at once, without destructors or googletest's own result, so the exit code is purely
    // the answer: 0 for found, 3 for not found.
    std::_Exit(found ? 0 : 3);
}

TEST(ApplicationChild, FirstStartThatDies) {
    if (ChildProcess::device().empty())
        GTEST_SKIP() << "runs only as a child process";
    device::Device::boot(ChildProcess::device());
    Application app(nullptr);
    ASSERT_FALSE(app.show_running_instance(u"", u"panelconf"));
    RunningInstance::open(app);
    // Killed before it releases the mutex.
    ChildProcess::say_ready();
    // Keeps the process alive with its window open and the mutex held until the parent kills it.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
}

TEST(Application, SecondStartHandsItsCommandLineToTheRunningInstance) {
    test::LoggingDevice device(u"panelconf.exe");
    RunningInstance::received().clear();
    RunningInstance::receivers().clear();
    Application app(nullptr);
    EXPECT_EQ(Application::current(), &app);
    // No window of the class exists yet, so this start finds nothing and counts as the first.
    EXPECT_FALSE(app.show_running_instance(u"", u"panelconf"));
    EXPECT_EQ(app.class_name(), u"ZorurarClass_panelconf");
    HWND main = RunningInstance::open(app);  // hidden, and still found
    // Needed before the children start: show_running_instance waits for the mutex without a time
    // limit, so a child would hang and second_start with it.
    app.release_mutex();

    // The scheduler's window merely carries the message that the child has ended into this
    // thread's queue; the command line goes to the window that open made.
    EXPECT_EQ(second_start(device.root(), "-lang de", app.scheduler().window()), 0);
    EXPECT_EQ(second_start(device.root(), "", app.scheduler().window()), 0);
    EXPECT_EQ(RunningInstance::received(),
              (std::vector<std::u16string>{u"-lang de", u"%CommandLineEmpty%"}));
    // The main window, not the form window it owns (which is in front).
    EXPECT_EQ(RunningInstance::receivers(), (std::vector<HWND>{main, main}));
    EXPECT_EQ(device.log(),
              u"Application::show_running_instance_open_bracket cmd_line=\n"
              u"Hren 1\nHren 2 found=0\n");
    DestroyWindow(main);
}

TEST(Application, ADialogTitledWithTheNameIsBroughtForward) {
    test::LoggingDevice device(u"panelconf.exe");
    RunningInstance::received().clear();
    Application app(nullptr);
    EXPECT_FALSE(app.show_running_instance(u"", u"panelconf"));
    app.release_mutex();
    // Static because a lambda without captures, as a window procedure has to be, can reach no
    // local variable; it is therefore reset by hand on the next line.
    static bool activated;
    activated = false;
    WNDCLASSW wc{};
    wc.lpszClassName = u"#32770";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ACTIVATE && LOWORD(w) != WA_INACTIVE)
            activated = true;
        return DefWindowProcW(h, m, w, l);
    };
    RegisterClassW(&wc);
    // Has the dialog class but another title, so the search must go on past it.
    HWND other = CreateWindowExW(0, u"#32770", u"another program", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExW(0, u"#32770", u"panelconf", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    EXPECT_EQ(second_start(device.root(), "x", app.scheduler().window()), 0);
    EXPECT_TRUE(activated);
    EXPECT_EQ(GetForegroundWindow(), dialog);
    // A dialog is brought forward but gets no command line, so the "x" is delivered nowhere.
    EXPECT_TRUE(RunningInstance::received().empty());
    DestroyWindow(dialog);
    DestroyWindow(other);
    // The class is registered for the whole process, so it is removed once both windows are gone.
    UnregisterClassW(u"#32770", nullptr);
}

TEST(Application, AKilledFirstInstanceDoesNotStopTheNextStart) {
    test::LoggingDevice device(u"panelconf.exe");
    {
        ChildProcess first("ApplicationChild.FirstStartThatDies", device.root());
        ASSERT_TRUE(first.wait_ready());
        // Windows marks a mutex as abandoned when its owner dies and hands it to the next waiter,
        // so the wait in show_running_instance ends.
        first.kill();
    }
    Application app(nullptr);
    // That the call returns at all is half of the test; it returns false because the killed
    // process's window is gone too.
    EXPECT_FALSE(app.show_running_instance(u"again", u"panelconf"));
}

TEST(Application, NamesUpTo25CharactersFit) {
    test::LoggingDevice device(u"panelconf.exe");
    Application app(nullptr);
    EXPECT_FALSE(app.show_running_instance(u"", std::u16string(25, u'n')));
    // 13 characters of prefix and 25 of name, one below the limit of 39.
    EXPECT_EQ(app.class_name().size(), 38u);
}

TEST(ApplicationDeathTest, MisuseEndsTheProcessWithItsReport) {
    test::LoggingDevice device(u"panelconf.exe");
    // EXPECT_EXIT runs the block in a process of its own, so this process survives and then reads
    // the report from the device's log.
    EXPECT_EXIT(
        {
            Application app(nullptr);
            app.show_running_instance(u"", std::u16string(26, u'n'));
        },
        ::testing::ExitedWithCode(tess::kGluckExitCode), "");
    EXPECT_EQ(device.last_line(),
              u"Gluck: Application name is too long. Sorry. @ Application::Application");
    EXPECT_EXIT(
        {
            Application first(nullptr);
            Application second(nullptr);
        },
        ::testing::ExitedWithCode(tess::kGluckExitCode), "");
    EXPECT_EQ(device.last_line(), u"Gluck: instance != 0 @ Application::Application");
}
