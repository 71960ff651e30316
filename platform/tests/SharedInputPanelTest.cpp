// The input panel and the work area are the device's: what the host and the
// shell of one process tell, SHSipInfo and SPI_GETWORKAREA answer in the
// other, which hears of each change; a host or shell that died leaves
// nothing behind.
#include <signal.h>
#include <sys/wait.h>

#include "InputPanel.h"
#include "SharedDevice.h"
#include "SharedDeviceFixture.h"

using tess::device::InputPanel;
using tess::device::InputPanelState;

namespace {

using namespace tess::testing;

constexpr UINT kProbeNoteSip = WM_USER + 9;
constexpr UINT kProbeHostPanel = WM_USER + 10;    // shown in wParam, MAKELPARAM(top, bottom)
constexpr UINT kProbeSetSip = WM_USER + 11;       // show in wParam
constexpr UINT kProbeSetWorkArea = WM_USER + 12;  // from y wParam to y lParam

std::string sip_here() {
    SIPINFO info{};
    info.cbSize = sizeof info;
    if (!SHSipInfo(SPI_GETSIPINFO, 0, &info, 0))
        return "none";
    const RECT& v = info.rcVisibleDesktop;
    const RECT& p = info.rcSipRect;
    return std::string((info.fdwFlags & SIPF_ON) != 0 ? "on " : "off ") + std::to_string(v.left) +
           " " + std::to_string(v.top) + " " + std::to_string(v.right) + " " +
           std::to_string(v.bottom) + " panel " + std::to_string(p.left) + " " +
           std::to_string(p.top) + " " + std::to_string(p.right) + " " + std::to_string(p.bottom);
}

RECT work_here() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

class SharedInputPanelTest : public SharedDeviceTest {
  protected:
    void TearDown() override {
        if (panel_ != nullptr)
            InputPanel::withdraw(panel_);
        SharedDeviceTest::TearDown();
    }

    // This process as the device's shell and input panel host: the bars'
    // work area and a panel window that does what SPI_SETSIPINFO asks.
    void host_here() {
        RECT work{0, 26, 240, 294};
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0));
        handler() = [this](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_SETTINGCHANGE && w == SPI_SETSIPINFO)
                ++settings_heard_;
            if (m != tess::device::kInputPanelRequest || h != panel_)
                return std::nullopt;
            requests_.push_back(static_cast<int>(w));
            InputPanel::publish(panel_, {w != 0, kPanel});
            return 1;
        };
        panel_ = make(WS_POPUP, kPanel, nullptr, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
        InputPanel::publish(panel_, {false, kPanel});
        MessagePump::settle();
    }

    static constexpr RECT kPanel{0, 214, 240, 294};
    HWND panel_ = nullptr;
    std::vector<int> requests_;
    int settings_heard_ = 0;
};

TEST_F(SharedInputPanelTest, APanelShownHereIsWhatAnotherProcessSeesAndHearsOf) {
    host_here();
    HWND probe = start_probe(u"20 60 200 100 c03030 Form");
    ASSERT_NE(probe, nullptr);
    struct Step {
        const char* what;
        InputPanelState told;
        const char* heard;  // what the probe notes, its setting change first
    };
    const Step steps[] = {
        {"shown",
         {true, kPanel},
         "setting 224\nsip on 0 26 240 214 panel 0 214 240 294\n"
         "sip on 0 26 240 214 panel 0 214 240 294\nwork 0 26 240 294\n"},
        {"moved up and grown",
         {true, {0, 150, 240, 294}},
         "setting 224\nsip on 0 26 240 150 panel 0 150 240 294\n"
         "sip on 0 26 240 150 panel 0 150 240 294\nwork 0 26 240 294\n"},
        // The same state again changes nothing, so nobody is told.
        {"told again",
         {true, {0, 150, 240, 294}},
         "sip on 0 26 240 150 panel 0 150 240 294\nwork 0 26 240 294\n"},
        {"hidden",
         {false, {0, 150, 240, 294}},
         "setting 224\nsip off 0 26 240 294 panel 0 150 240 294\n"
         "sip off 0 26 240 294 panel 0 150 240 294\nwork 0 26 240 294\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::filesystem::remove(device_.root() / "probe.log");
        InputPanel::publish(panel_, s.told);
        MessagePump::settle();
        SendMessageW(probe, kProbeNoteSip, 0, 0);
        EXPECT_EQ(probe_log(), s.heard);
    }

    // A host that lets its panel go (the input method unloaded) tells as
    // well, so forms placed above the panel take its room back.
    std::filesystem::remove(device_.root() / "probe.log");
    InputPanel::withdraw(panel_);
    panel_ = nullptr;
    MessagePump::settle();
    SendMessageW(probe, kProbeNoteSip, 0, 0);
    EXPECT_EQ(probe_log(), "setting 224\nsip none\nsip none\nwork 0 26 240 294\n");
}

TEST_F(SharedInputPanelTest, APanelHostedByAnotherProcessIsSeenHereUntilItDies) {
    coloured({0, 0, 10, 10}, kBlue);  // this process takes part in the device
    // Static: a change heard late, after the test, finds them still there.
    static int heard, heard_work;
    heard = heard_work = 0;
    handler() = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SETTINGCHANGE && w == SPI_SETSIPINFO)
            ++heard;
        if (m == WM_SETTINGCHANGE && w == SPI_SETWORKAREA)
            ++heard_work;
        return std::nullopt;
    };
    MessagePump::settle();
    const RECT full = work_here();
    HWND probe = start_probe(u"0 200 240 94 203040 Host");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(sip_here(), "none");
    SendMessageW(probe, kProbeSetWorkArea, 26, 294);
    SendMessageW(probe, kProbeHostPanel, 1, MAKELPARAM(200, 294));
    MessagePump::settle();
    EXPECT_EQ(sip_here(), "on 0 26 240 200 panel 0 200 240 294");
    EXPECT_EQ(work_here().top, 26);
    EXPECT_EQ(heard, 1);  // the other process told this one's windows

    ::kill(probes_.front(), SIGKILL);
    // Noticed by whoever looks next, as its windows are.
    for (int i = 0; i < 200 && FindWindowW(u"ProbeWindow", nullptr) != nullptr; ++i)
        usleep(5000);
    MessagePump::settle();
    EXPECT_EQ(sip_here(), "none");
    EXPECT_FALSE(InputPanel::current().has_value());
    // The windows here heard both go, to place themselves without them.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(heard_work, 1);
    const RECT now = work_here();
    EXPECT_EQ(now.top, full.top);
    EXPECT_EQ(now.bottom, full.bottom);
}

TEST_F(SharedInputPanelTest, ShowingOrHidingThePanelReachesItsHostInEitherProcess) {
    // Asked from the other process, the host here does it.
    host_here();
    HWND probe = start_probe(u"20 60 200 100 c03030 Asker");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(SendMessageW(probe, kProbeSetSip, 1, 0), TRUE);
    MessagePump::settle();
    EXPECT_EQ(requests_, std::vector<int>{1});
    EXPECT_EQ(sip_here(), "on 0 26 240 214 panel 0 214 240 294");
    EXPECT_GE(settings_heard_, 1);

    // Asked from here, the other process's host does it.
    InputPanel::withdraw(panel_);
    panel_ = nullptr;
    SendMessageW(probe, kProbeHostPanel, 1, MAKELPARAM(214, 294));
    MessagePump::settle();
    std::filesystem::remove(device_.root() / "probe.log");
    SIPINFO hide{};
    hide.cbSize = sizeof hide;
    EXPECT_TRUE(SystemParametersInfoW(SPI_SETSIPINFO, 0, &hide, 0));
    MessagePump::settle();
    EXPECT_EQ(probe_log(),
              "panel request 0\nsetting 224\nsip off 0 26 240 294 panel 0 214 240 294\n");
    EXPECT_EQ(sip_here(), "off 0 26 240 294 panel 0 214 240 294");

    // A record too short for the action is refused, whoever hosts.
    hide.cbSize = sizeof hide - 1;
    EXPECT_FALSE(SystemParametersInfoW(SPI_SETSIPINFO, 0, &hide, 0));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETSIPINFO, 0, &hide, 0));
}

}  // namespace

namespace {

class InputPanelInfoTest : public tess::testing::WindowTest {};

TEST_F(InputPanelInfoTest, TheVisibleDesktopIsTheWorkAreaCutAtAShownPanel) {
    RECT work{0, 26, 240, 294};
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0));
    struct Case {
        const char* what;
        InputPanelState state;
        DWORD flags;
        RECT visible;
    };
    const Case cases[] = {
        {"hidden", {false, {0, 214, 240, 294}}, SIPF_OFF | SIPF_DOCKED, {0, 26, 240, 294}},
        {"shown", {true, {0, 214, 240, 294}}, SIPF_ON | SIPF_DOCKED, {0, 26, 240, 214}},
        {"shown below the work area",
         {true, {0, 300, 240, 320}},
         SIPF_ON | SIPF_DOCKED,
         {0, 26, 240, 294}},
        // A panel reaching above the work area leaves an empty desktop,
        // never one upside down.
        {"shown over the top bar",
         {true, {0, 10, 240, 294}},
         SIPF_ON | SIPF_DOCKED,
         {0, 26, 240, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIPINFO info = InputPanel::info_for(c.state);
        EXPECT_EQ(info.cbSize, sizeof info);
        EXPECT_EQ(info.fdwFlags, c.flags);
        EXPECT_EQ(info.rcVisibleDesktop.top, c.visible.top);
        EXPECT_EQ(info.rcVisibleDesktop.bottom, c.visible.bottom);
        EXPECT_EQ(info.rcVisibleDesktop.right, c.visible.right);
        EXPECT_EQ(info.rcSipRect.top, c.state.panel.top);
    }
}

}  // namespace

TEST_F(SharedInputPanelTest, AHostPutsBackThePanelThatDamageTookFromTheTable) {
    host_here();
    HWND probe = start_probe(u"20 60 200 100 c03030 Form");
    ASSERT_NE(probe, nullptr);
    InputPanel::publish(panel_, {true, kPanel});
    MessagePump::settle();
    {
        // Inside out: the next look drops it as damage.
        auto device = tess::device::SharedDevice::current();
        ASSERT_TRUE(device);
        auto g = device->lock();
        g->shell_area.panel = {200, 300, 10, 20};
    }
    // Looked at by whoever comes next; its host tells it again.
    for (int i = 0; i < 200 && sip_here() == "none"; ++i)
        MessagePump::settle();
    MessagePump::settle();
    std::filesystem::remove(device_.root() / "probe.log");
    SendMessageW(probe, kProbeNoteSip, 0, 0);
    EXPECT_EQ(probe_log(), "sip on 0 26 240 214 panel 0 214 240 294\nwork 0 26 240 294\n");
    EXPECT_EQ(sip_here(), "on 0 26 240 214 panel 0 214 240 294");
}

TEST_F(SharedInputPanelTest, APanelUnderTheIdOfAProcessOffTheDeviceIsDamage) {
    host_here();
    HWND probe = start_probe(u"20 60 200 100 c03030 Form");
    ASSERT_NE(probe, nullptr);
    InputPanel::publish(panel_, {true, kPanel});
    MessagePump::settle();
    // A live process of the host that takes no part in the device.
    const pid_t stranger = ::fork();
    if (stranger == 0) {
        for (;;)
            ::pause();
    }
    auto device = tess::device::SharedDevice::current();
    ASSERT_TRUE(device);
    {
        auto g = device->lock();
        g->shell_area.panel_pid = stranger;
    }
    // Dropped at the next look, and its real host tells it again.
    int32_t owner = 0;
    for (int i = 0; i < 200 && owner != ::getpid(); ++i) {
        MessagePump::advance_and_dispatch(20);
        owner = device->lock()->shell_area.panel_pid;
    }
    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
    EXPECT_EQ(owner, ::getpid());
    EXPECT_EQ(sip_here(), "on 0 26 240 214 panel 0 214 240 294");
}
