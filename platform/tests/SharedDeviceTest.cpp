// One device shared by two real processes (SharedDeviceFixture.h): the
// screen, the window stack, input, the clock and the shell's requests.
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "DeviceProcesses.h"
#include "KeyInput.h"
#include "MenuViews.h"
#include "Screen.h"
#include "SharedDevice.h"
#include "ShellState.h"
#include "StartedPrograms.h"
#include "Stylus.h"
#include "Utf.h"
#include "SharedDeviceFixture.h"

using tess::device::DeviceProcesses;
using tess::device::MessagePump;
using tess::device::Screen;
using tess::device::SharedDevice;
using tess::device::Stylus;

namespace {

using namespace tess::testing;

TEST_F(SharedDeviceTest, OverlappingWindowsOfTwoProcessesEachPaintOnlyTheirVisiblePart) {
    HWND mine = coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    ASSERT_NE(start_probe(u"60 60 120 120 c03030 Upper"), nullptr);
    // Painted again below the probe's window: it stays on top.
    InvalidateRect(mine, nullptr, TRUE);
    MessagePump::settle();
    Screen::current()->screenshot(std::filesystem::temp_directory_path() /
                                  "tess-shared-overlap.png");
    struct Case {
        int x, y;
        uint32_t wanted;
    } cases[] = {
        {30, 30, kBluePixel},     // only mine
        {90, 90, kProbePixel},    // both: the probe is in front
        {150, 150, kProbePixel},  // only the probe's
        {110, 50, kBluePixel},    // mine, beside the probe
        {200, 200, 0},            // nobody's
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixel(c.x, c.y), c.wanted) << c.x << "," << c.y;
}

// However the window in front goes, the one behind it, in the other
// process, repaints what it uncovers.
TEST_F(SharedDeviceTest, TheUpperWindowGoingRepaintsTheLower) {
    enum class Goes { Killed, Closed, Hidden, Moved };
    for (Goes goes : {Goes::Killed, Goes::Closed, Goes::Hidden, Goes::Moved}) {
        SCOPED_TRACE(static_cast<int>(goes));
        HWND mine = coloured({0, 0, 120, 120}, kBlue);
        MessagePump::settle();
        HWND probe = start_probe(u"60 60 120 120 c03030 Upper");
        ASSERT_NE(probe, nullptr);
        ASSERT_EQ(pixel(90, 90), kProbePixel);
        switch (goes) {
            case Goes::Killed:
                ::kill(probes_.back(), SIGKILL);
                // Noticed by whoever looks next; no window of it is left.
                for (int i = 0; i < 200 && FindWindowW(u"ProbeWindow", nullptr) != nullptr; ++i)
                    usleep(5000);
                break;
            case Goes::Closed:
                SendMessageW(probe, WM_CLOSE, 0, 0);
                break;
            case Goes::Hidden:
                SendMessageW(probe, kProbeHide, 0, 0);
                break;
            case Goes::Moved:
                SendMessageW(probe, kProbeMove, 130, 130);
                break;
        }
        MessagePump::settle();
        EXPECT_EQ(pixel(90, 90), kBluePixel);
        EXPECT_EQ(WindowFromPoint({90, 90}), mine);
        if (goes == Goes::Killed || goes == Goes::Closed) {
            EXPECT_EQ(FindWindowW(u"ProbeWindow", nullptr), nullptr);
        }
        if (goes == Goes::Moved) {
            EXPECT_EQ(pixel(150, 150), kProbePixel);
        }
        for (pid_t pid : probes_)
            ::kill(pid, SIGKILL);
        probes_.clear();
        DestroyWindow(mine);
        for (int i = 0; i < 200 && FindWindowW(u"ProbeWindow", nullptr) != nullptr; ++i)
            usleep(5000);
        MessagePump::settle();
    }
}

// A process killed while it holds the device's lock leaves it free.
TEST_F(SharedDeviceTest, AProcessKilledHoldingTheLockLeavesItFree) {
    auto shared = SharedDevice::current();
    ASSERT_NE(shared, nullptr);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        // A process of its own on the device, with a lock of its own.
        tess::device::Device::boot(device_.root());
        auto guard = SharedDevice::current()->lock();
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    auto guard = shared->lock();
    EXPECT_TRUE(guard.file_locked());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SharedDeviceTest, ATapReachesTheOwningProcessAndActivatesIt) {
    HWND mine = coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    HWND probe = start_probe(u"60 60 120 120 c03030 Upper");
    ASSERT_NE(probe, nullptr);
    tap(30, 30);  // mine again, in front of the started program's activation
    EXPECT_EQ(GetForegroundWindow(), mine);
    activations() = 0;
    tap(150, 150);
    EXPECT_EQ(GetForegroundWindow(), probe);
    EXPECT_EQ(activations(), 1);  // mine heard that it lost the activation
    EXPECT_NE(probe_log().find("active 1\ndown 90 90\nup 90 90\n"), std::string::npos)
        << probe_log();
    // The white mark of the tap, painted by the probe at its client point.
    EXPECT_EQ(pixel(150, 150), 0xffffffu);
    // And back: a tap on mine activates mine and the probe hears it lost it.
    tap(30, 30);
    EXPECT_EQ(GetForegroundWindow(), mine);
    std::string log = probe_log();
    EXPECT_EQ(log.substr(log.rfind("active")), "active 0\n");
}

TEST_F(SharedDeviceTest, APenPressedOnAnotherProcessStaysWithItUntilLifted) {
    HWND mine = coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    ASSERT_NE(start_probe(u"60 60 120 120 c03030 Upper"), nullptr);
    static int mine_pen = 0;
    mine_pen = 0;
    handler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_MOUSEMOVE)
            ++mine_pen;
        return std::nullopt;
    };
    // Pressed on the probe, slid over mine and lifted there: the probe's
    // capture keeps it all.
    Stylus::down(150, 150);
    MessagePump::advance_and_dispatch(20);
    Stylus::move(30, 30);
    MessagePump::advance_and_dispatch(20);
    Stylus::up(30, 30);
    MessagePump::advance_and_dispatch(20);
    EXPECT_EQ(mine_pen, 0);
    EXPECT_NE(probe_log().find("down 90 90\nup -30 -30\n"), std::string::npos) << probe_log();
    // Released with the lift: the next press on mine is mine.
    Stylus::down(30, 30);
    MessagePump::settle();
    EXPECT_EQ(mine_pen, 1);
    Stylus::up(30, 30);
    MessagePump::settle();
    EXPECT_EQ(GetForegroundWindow(), mine);
}

TEST_F(SharedDeviceTest, KeysAndCharactersReachTheFocusOfTheActiveProcess) {
    coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    ASSERT_NE(start_probe(u"60 60 120 120 c03030 Upper"), nullptr);
    tap(150, 150);
    EXPECT_TRUE(tess::device::KeyInput::type_character(u'x'));
    keybd_event('Q', 0, 0, 0);
    keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
    MessagePump::settle();
    EXPECT_NE(probe_log().find("char 120\nkey 81\nchar 113\n"), std::string::npos) << probe_log();
}

TEST_F(SharedDeviceTest, TwoProcessesSendingToEachOtherDoNotDeadlock) {
    coloured({0, 0, 10, 10}, kBlue);
    HWND probe = start_probe(u"60 60 120 120 c03030 Upper");
    ASSERT_NE(probe, nullptr);
    handler() = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER + 2)
            return static_cast<LRESULT>(w * 2);
        return std::nullopt;
    };
    // Ours waits for the probe, which meanwhile sends to ours.
    EXPECT_EQ(SendMessageW(probe, WM_USER + 1, 20, 0), 41);
    EXPECT_EQ(SendMessageW(probe, WM_USER + 1, 5, 0), 11);
}

TEST_F(SharedDeviceTest, TheInputPanelStaysAboveAStartedProgramAndKeepsTheActivation) {
    HWND panel = coloured({0, 200, 240, 320}, kGreen, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    MessagePump::settle();
    HWND probe = start_probe(u"20 150 200 100 c03030 Started");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(pixel(100, 220), kGreenPixel);  // the panel covers the program
    EXPECT_EQ(pixel(100, 170), kProbePixel);  // which shows above it
    EXPECT_EQ(GetForegroundWindow(), probe);  // started and active
    tap(100, 220);                            // a tap on the panel
    EXPECT_EQ(WindowFromPoint({100, 220}), panel);
    EXPECT_EQ(GetForegroundWindow(), probe);  // the program keeps the activation
    EXPECT_TRUE(tess::device::KeyInput::type_character(u'k'));
    MessagePump::settle();
    EXPECT_NE(probe_log().find("char 107\n"), std::string::npos) << probe_log();
}

TEST_F(SharedDeviceTest, TimersOfBothProcessesFireInDeviceTimeOrder) {
    ASSERT_NE(start_probe(u"0 0 10 10 c03030 Ticker 30"), nullptr);
    HWND mine = coloured({100, 100, 110, 110}, kBlue);
    const uint32_t start = tess::device::Clock::now_ms();
    static std::filesystem::path log;
    log = device_.root() / "probe.log";
    SetTimer(mine, 7, 45, [](HWND, UINT, UINT_PTR, DWORD) {
        std::ofstream(log, std::ios::app) << "mine " << GetTickCount() << "\n";
    });
    MessagePump::advance_and_dispatch(100);
    // Every line in time order, each at its exact device time.
    std::istringstream lines(probe_log());
    std::string word;
    uint32_t at = 0, last = 0;
    std::vector<std::string> seen;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        if (!(fields >> word >> at) || (word != "tick" && word != "mine"))
            continue;
        EXPECT_GE(at, last);
        last = at;
        seen.push_back(word + " " + std::to_string(at - start));
    }
    // The two at 90 may come in either order.
    ASSERT_EQ(seen.size(), 5u);
    std::sort(seen.begin() + 3, seen.end());
    std::vector<std::string> wanted{"tick 30", "mine 45", "tick 60", "mine 90", "tick 90"};
    EXPECT_EQ(seen, wanted);
}

TEST_F(SharedDeviceTest, ProgramsAreListedWithHowTheyEnded) {
    HWND probe = start_probe(u"0 0 10 10 c03030 First");
    ASSERT_NE(probe, nullptr);
    SendMessageW(probe, WM_CLOSE, 0, 0);
    for (int i = 0; i < 200 && DeviceProcesses::programs().front().running; ++i)
        usleep(5000);
    start_probe(u"0 0 10 10 c03030 Second");
    auto programs = DeviceProcesses::programs();
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].name, u"probe.exe");
    EXPECT_FALSE(programs[0].running);
    EXPECT_EQ(programs[0].exit_code, 0);
    EXPECT_TRUE(programs[1].running);
    EXPECT_EQ(programs[1].exit_code, std::nullopt);
}

// The device's maker ends the programs it started: a program that closes
// when asked ends by itself with its exit code, one that ignores the request
// is killed after the grace. The grace is real time: the polite one has
// ample (ending returns once it is gone), whatever the machine's load.
TEST_F(SharedDeviceTest, EndingTheStartedProgramsClosesThemOrKillsThem) {
    struct Case {
        std::u16string argument;
        uint32_t grace_ms;
        int killed;
        std::optional<int> exit_code;
    };
    const Case cases[] = {
        {u"0 0 10 10 c03030 Polite 0", 20000, 0, 0},
        {u"0 0 10 10 c03030 Stubborn 0 stubborn", 200, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tess::platform::to_utf8(c.argument));
        ASSERT_NE(start_probe(c.argument), nullptr);
        ASSERT_EQ(tess::device::StartedPrograms::running().size(), 1u);
        const auto ended = tess::device::StartedPrograms::end_all(c.grace_ms);
        EXPECT_EQ(ended.asked, 1);
        EXPECT_EQ(ended.killed, c.killed);
        EXPECT_TRUE(tess::device::StartedPrograms::running().empty());
        const auto programs = DeviceProcesses::programs();
        ASSERT_FALSE(programs.empty());
        EXPECT_FALSE(programs.back().running);
        EXPECT_EQ(programs.back().exit_code, c.exit_code);
        probes_.clear();
    }
    EXPECT_NE(probe_log().find("close refused"), std::string::npos);
    // Nothing left to end: nothing is asked.
    EXPECT_EQ(tess::device::StartedPrograms::end_all(200).asked, 0);
}

// Random bytes over the shared tables: neither process may crash or hang,
// and the device keeps working with what is sound.
TEST_F(SharedDeviceTest, ADamagedTableMakesNoProcessCrashOrHang) {
    HWND mine = coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    HWND upper = start_probe(u"60 60 120 120 c03030 Upper");
    ASSERT_NE(upper, nullptr);
    // With its soft keys, whose entries are among the damage too.
    EXPECT_EQ(SendMessageW(upper, kProbeMakeBar, 0, 0), TRUE);
    auto shared = SharedDevice::current();
    ASSERT_NE(shared, nullptr);
    int fd = ::open(shared->file().c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::mt19937 random(20);
    for (int round = 0; round < 40; ++round) {
        // Half the rounds leave the header alone, so that the entries
        // themselves are damaged rather than the whole table made anew.
        size_t from = round % 2 ? sizeof(tess::device::shared::Header) : 0;
        size_t span = sizeof(tess::device::shared::Tables) - from;
        for (int n = 0; n < 64; ++n) {
            uint8_t byte = static_cast<uint8_t>(random());
            off_t at = static_cast<off_t>(from + random() % span);
            ASSERT_EQ(::pwrite(fd, &byte, 1, at), 1);
        }
        MessagePump::settle();
        Stylus::down(90, 90);
        Stylus::up(90, 90);
        InvalidateRect(mine, nullptr, TRUE);
        MessagePump::advance_and_dispatch(20);
        EnumWindows([](HWND, LPARAM) -> BOOL { return TRUE; }, 0);
        WindowFromPoint({30, 30});
        tess::device::MenuViews::menu_bars();
        tess::device::MenuViews::open_popup();
        ASSERT_TRUE(SharedDevice::process_alive(probes_.front())) << "round " << round;
    }
    ::close(fd);
    // Still one device: a window whose entry was among the damage is put
    // back by its process, and the two find and answer each other again.
    LRESULT answer = -1;
    for (int i = 0; i < 400 && answer != 1; ++i) {
        MessagePump::settle();
        if (HWND probe = FindWindowW(u"ProbeWindow", nullptr))
            answer = SendMessageW(probe, WM_USER + 1, 1, 0);
        if (answer != 1)
            usleep(5000);
    }
    EXPECT_EQ(answer, 1);  // it reached ours and came back
}

}  // namespace

TEST_F(SharedDeviceTest, TheShellHereSeesWhatAWindowOfAnotherProcessAsksOfIt) {
    using tess::device::ShellState;
    coloured({0, 0, 10, 10}, kBlue);  // this process takes part in the device
    MessagePump::settle();
    HWND probe = start_probe(u"60 60 120 120 c03030 Asking");
    ASSERT_NE(probe, nullptr);
    // Told on the watcher's thread as often as on this one.
    std::atomic<int> told = 0;
    ShellState::set_listener([&](HWND window) {
        EXPECT_EQ(window, nullptr);  // the window that asked is not ours
        ++told;
    });
    EXPECT_EQ(SendMessageW(probe, kProbeDoneButton, SHDB_SHOW, 0), TRUE);
    MessagePump::settle();
    EXPECT_TRUE(ShellState::of(probe).done_button);
    EXPECT_GE(told, 1);

    EXPECT_EQ(SendMessageW(probe, kProbeFullScreen, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON, 0),
              TRUE);
    EXPECT_EQ(SendMessageW(probe, kProbeSipPreference, SIP_DOWN, 0), TRUE);
    MessagePump::settle();
    tess::device::ShellRequests asked = ShellState::of(probe);
    EXPECT_TRUE(asked.done_button);
    EXPECT_TRUE(asked.taskbar_hidden);
    EXPECT_TRUE(asked.sip_button_hidden);
    EXPECT_FALSE(asked.start_icon_hidden);
    EXPECT_EQ(asked.sip_preference, SIP_DOWN);

    told = 0;
    EXPECT_EQ(SendMessageW(probe, kProbeDoneButton, SHDB_HIDE, 0), TRUE);
    MessagePump::settle();
    EXPECT_FALSE(ShellState::of(probe).done_button);
    EXPECT_GE(told, 1);
    // Only a window's own process asks for it.
    EXPECT_FALSE(SHDoneButton(probe, SHDB_SHOW));
    EXPECT_FALSE(ShellState::of(probe).done_button);

    SendMessageW(probe, WM_CLOSE, 0, 0);
    MessagePump::settle();
    EXPECT_FALSE(ShellState::of(probe).taskbar_hidden);  // gone with its window
    ShellState::set_listener(nullptr);
}

TEST_F(SharedDeviceTest, CommandsAndSettingChangesReachAnotherProcessOnlyWithoutPointers) {
    HWND probe = start_probe(u"60 60 120 120 c03030 Told");
    ASSERT_NE(probe, nullptr);
    HWND ours = coloured({0, 0, 10, 10}, kBlue);
    MessagePump::settle();
    struct Case {
        const char* what;
        bool post;  // posted to the probe, or broadcast
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
        const char* line;  // what the probe notes, or null for nothing
    };
    const Case cases[] = {
        {"the title bar's OK", true, WM_COMMAND, IDOK, 0, "command 1\n"},
        {"a command from a control of ours", true, WM_COMMAND, 7, reinterpret_cast<LPARAM>(ours),
         nullptr},
        {"the input panel moved", false, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0,
         "setting 224\nsip none\n"},
        {"a named section", false, WM_SETTINGCHANGE, 3, reinterpret_cast<LPARAM>(u"intl"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(device_.root() / "probe.log");
        if (c.post) {
            EXPECT_EQ(PostMessageW(probe, c.message, c.wparam, c.lparam) != FALSE,
                      c.line != nullptr);
        } else {
            SendMessageW(HWND_BROADCAST, c.message, c.wparam, c.lparam);
        }
        MessagePump::settle();
        if (c.line != nullptr)
            EXPECT_EQ(probe_log(), c.line);
        else
            EXPECT_EQ(probe_log(), "");
    }
}

// A program started on the device sees the device it runs on, whatever its
// own start would have chosen: the class, the platform version, the screen
// and its density of the device's maker.
TEST(SharedDeviceKind, AStartedProgramSeesTheDeviceItRunsOn) {
    struct Case {
        tess::device::SettingsOverrides overrides;
        std::string seen;
    };
    tess::device::SettingsOverrides phone;
    phone.device_class = tess::device::DeviceClass::Smartphone;
    phone.os_major = 6;
    phone.os_minor = 1;
    phone.screen_width = 176;
    phone.screen_height = 220;
    tess::device::SettingsOverrides large;
    tess::device::use_large_screen(large);
    const Case cases[] = {
        {{}, "device PocketPC 5.0 240 320 96"},
        {phone, "device SmartPhone 6.1 176 220 96"},
        {large, "device PocketPC 5.0 480 640 192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        tess::device::TestDevice device(c.overrides);
        std::filesystem::create_directories(device.root() / "Windows");
        std::filesystem::create_symlink(TESS_PROBE_PROGRAM, device.root() / "Windows/probe.exe");
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.lpFile = u"\\Windows\\probe.exe";
        ASSERT_TRUE(ShellExecuteExW(&info));
        MessagePump::settle();
        HWND probe = FindWindowW(u"ProbeWindow", nullptr);
        ASSERT_NE(probe, nullptr);
        std::ifstream log(device.root() / "probe.log");
        std::string first;
        std::getline(log, first);
        EXPECT_EQ(first, c.seen);
        DWORD pid = 0;
        GetWindowThreadProcessId(probe, &pid);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        MessagePump::settle();
    }
}

// Damage that leaves a table which looks sound: a copy of the probe's
// window in front of the real one, under a handle it never had or under
// the id of a live process that is none of the device's, or this
// process's slot given up. Each process puts right what is its own, the
// stranger's copy is dropped, and the two find and answer each other again.
TEST_F(SharedDeviceTest, DamageThatLooksSoundIsPutRightByTheProcessItNames) {
    coloured({0, 0, 10, 10}, kBlue);
    HWND probe = start_probe(u"60 60 120 120 c03030 Upper");
    ASSERT_NE(probe, nullptr);
    const pid_t probe_pid = probes_.front();
    auto shared = SharedDevice::current();
    ASSERT_NE(shared, nullptr);
    // A live process of the host that takes no part in the device.
    const pid_t stranger = ::fork();
    if (stranger == 0) {
        for (;;)
            ::pause();
    }
    namespace layout = tess::device::shared;
    // Puts a copy of the probe's window in front of all, changed by `change`.
    static auto ghost = [](layout::Tables& t, pid_t owner, auto change) {
        for (uint32_t i = 0; i < t.header.window_count; ++i) {
            if (t.windows[i].pid != owner || t.header.window_count >= layout::kMaxWindows)
                continue;
            std::memmove(&t.windows[1], &t.windows[0],
                         t.header.window_count * sizeof(layout::WindowEntry));
            t.windows[0] = t.windows[i + 1];
            change(t.windows[0]);
            ++t.header.window_count;
            return;
        }
    };
    struct Case {
        const char* what;
        void (*damage)(layout::Tables& t, pid_t owner, pid_t other);
    };
    const Case cases[] = {
        {"a ghost of the probe's window under another handle",
         [](layout::Tables& t, pid_t owner, pid_t) {
             ghost(t, owner, [](layout::WindowEntry& e) { e.handle ^= 0x7300000000ull; });
         }},
        {"a ghost of the probe's window under a stranger's id",
         [](layout::Tables& t, pid_t owner, pid_t other) {
             ghost(t, owner, [other](layout::WindowEntry& e) { e.pid = other; });
         }},
        {"this process's slot freed",
         [](layout::Tables& t, pid_t, pid_t) {
             for (layout::ProcessSlot& s : t.processes) {
                 if (s.pid == ::getpid())
                     s = layout::ProcessSlot{};
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto g = shared->lock();
            c.damage(g.tables(), probe_pid, stranger);
        }
        MessagePump::advance_and_dispatch(20);  // the clock moves: every process looks
        HWND found = FindWindowW(u"ProbeWindow", nullptr);
        EXPECT_EQ(found, probe);
        EXPECT_EQ(SendMessageW(found, WM_USER + 1, 1, 0), 1);
        auto g = shared->lock();
        int slots = 0, windows = 0;
        for (const layout::ProcessSlot& s : g->processes)
            slots += s.state != 0 && s.pid == ::getpid();
        for (uint32_t i = 0; i < g->header.window_count; ++i) {
            windows += g->windows[i].pid == probe_pid;
            EXPECT_NE(g->windows[i].pid, stranger);
        }
        EXPECT_EQ(slots, 1);
        EXPECT_EQ(windows, 1);
    }
    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
}

TEST_F(SharedDeviceTest, WindowsAreEnumeratedFrontToBackWhicheverProcessOwnsThem) {
    HWND behind = coloured({0, 0, 120, 120}, kBlue);
    MessagePump::settle();
    HWND probe = start_probe(u"60 60 120 120 c03030 Between");
    ASSERT_NE(probe, nullptr);
    HWND front = coloured({100, 100, 140, 140}, kGreen);
    MessagePump::settle();
    std::vector<HWND> order;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&order));
    auto at = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    ASSERT_LT(at(behind), static_cast<long>(order.size()));
    EXPECT_LT(at(front), at(probe));
    EXPECT_LT(at(probe), at(behind));
}
