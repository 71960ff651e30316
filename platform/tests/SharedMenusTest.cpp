// The menus of another process of the device, seen and chosen from this
// one: the probe's soft keys along the bottom of the screen and the popup
// of its "Menu" key, read out of the device's table and tapped with the
// stylus as the emulator's scripts do.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "MenuBarResources.h"
#include "MenuViews.h"
#include "Screen.h"
#include "SharedDevice.h"
#include "SharedDeviceFixture.h"

using tess::device::MenuEntryView;
using tess::device::MenuViews;
using tess::device::MessagePump;
using tess::device::SharedDevice;
namespace shared = tess::device::shared;

namespace {

using tess::testing::kProbeDestroyBar;
using tess::testing::kProbeLengthenDone;
using tess::testing::kProbeMakeBar;
using tess::testing::kProbeTakeBackKey;
// The bar's face, as the shell paints it.
constexpr uint32_t kBarFacePixel = 0x204080;

std::vector<std::u16string> texts(const std::vector<MenuEntryView>& views) {
    std::vector<std::u16string> out;
    for (const MenuEntryView& v : views)
        out.push_back(v.text);
    return out;
}

const MenuEntryView* find(const std::vector<MenuEntryView>& views, std::u16string_view text) {
    auto it = std::find_if(views.begin(), views.end(),
                           [&](const MenuEntryView& v) { return v.text == text; });
    return it != views.end() ? &*it : nullptr;
}

POINT centre(const MenuEntryView& v) {
    return {(v.rect.left + v.rect.right) / 2, (v.rect.top + v.rect.bottom) / 2};
}

// The menu entries the device's table holds, of any process.
int entries_in_table() {
    auto device = SharedDevice::current();
    auto g = device->lock();
    return static_cast<int>(
        std::count_if(std::begin(g->menus), std::end(g->menus), [](const shared::MenuEntry& m) {
            return m.kind != static_cast<uint32_t>(shared::MenuKind::Free);
        }));
}

class SharedMenusTest : public tess::testing::SharedDeviceTest {
  protected:
    // The probe with its menu bar, settled.
    HWND start_with_bar() {
        HWND probe = start_probe(u"20 60 200 160 c03030 Menus");
        EXPECT_NE(probe, nullptr);
        EXPECT_EQ(SendMessageW(probe, kProbeMakeBar, 0, 0), TRUE);
        MessagePump::settle();
        return probe;
    }
    // The lines of the probe's log that start with `kind`, one line each.
    std::string log_lines(const std::string& kind) {
        std::istringstream lines(probe_log());
        std::string out, line;
        while (std::getline(lines, line)) {
            if (line.rfind(kind, 0) == 0)
                out += line + "\n";
        }
        return out;
    }
    // The commands the probe heard.
    std::string commands() { return log_lines("command "); }
    // The Back keys the probe heard.
    std::string backs() { return log_lines("back "); }
    // A window of this process with soft keys of its own, "Left" and
    // "Right"; the Back key it hears is kept in `heard`.
    HWND window_with_bar(HWND& bar) {
        handler() = [fill = handler(), this](HWND h, UINT m, WPARAM w,
                                             LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_HOTKEY) {
                heard.push_back(l);
                return 0;
            }
            return fill(h, m, w, l);
        };
        HWND mine = coloured({0, 40, 240, 200}, tess::testing::kBlue);
        HINSTANCE module = GetModuleHandleW(nullptr);
        tess::device::MenuBarResources::add(module, kMyBar,
                                            {tess::device::MenuBarButton{301, u"Left", {}},
                                             tess::device::MenuBarButton{302, u"Right", {}}});
        SHMENUBARINFO info{};
        info.cbSize = sizeof info;
        info.hwndParent = mine;
        info.nToolBarId = kMyBar;
        info.hInstRes = module;
        EXPECT_TRUE(SHCreateMenuBar(&info));
        bar = info.hwndMB;
        MessagePump::settle();
        return mine;
    }
    static constexpr int kMyBar = 400;
    std::vector<LPARAM> heard;

    void tap_on(const MenuEntryView* v) {
        ASSERT_NE(v, nullptr);
        POINT at = centre(*v);
        tap(at.x, at.y);
    }
};

}  // namespace

TEST_F(SharedMenusTest, TheSoftKeysOfAnotherProcessAreSeenWhereItDrawsThem) {
    HWND probe = start_with_bar();
    const int width = tess::device::Screen::current()->width();
    const int height = tess::device::Screen::current()->height();
    std::vector<MenuEntryView> bar = MenuViews::menu_bars();
    ASSERT_EQ(texts(bar), (std::vector<std::u16string>{u"Done", u"Menu"}));
    // The left half and the right half of the bottom, apart from the
    // input-panel button's span between them.
    EXPECT_EQ(bar[0].rect.left, 0);
    EXPECT_EQ(bar[1].rect.right, width);
    EXPECT_LT(bar[0].rect.right, bar[1].rect.left);
    for (const MenuEntryView& key : bar) {
        EXPECT_EQ(key.rect.bottom, height);
        EXPECT_GT(key.rect.bottom - key.rect.top, 0);
        EXPECT_TRUE(key.enabled);
        EXPECT_FALSE(key.checked || key.separator);
        // Drawn by the probe on the device's one screen, just there.
        EXPECT_EQ(tess::device::Screen::current()->pixel(key.rect.left + 2, key.rect.top + 2),
                  kBarFacePixel);
    }
    EXPECT_TRUE(MenuViews::open_popup().empty());

    // A caption longer than the table keeps is cut before the character
    // that would not fit whole; the key goes grey.
    EXPECT_EQ(SendMessageW(probe, kProbeLengthenDone, 0, 0), TRUE);
    MessagePump::settle();
    bar = MenuViews::menu_bars();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].text, std::u16string(61, u'a') + u"b");
    EXPECT_FALSE(bar[0].enabled);
    EXPECT_TRUE(bar[1].enabled);
}

TEST_F(SharedMenusTest, ABarThatGoesLeavesNothingBehind) {
    enum class Goes { Destroyed, WindowClosed, Killed };
    for (Goes goes : {Goes::Destroyed, Goes::WindowClosed, Goes::Killed}) {
        SCOPED_TRACE(static_cast<int>(goes));
        HWND probe = start_with_bar();
        ASSERT_EQ(MenuViews::menu_bars().size(), 2u);
        switch (goes) {
            case Goes::Destroyed:
                EXPECT_EQ(SendMessageW(probe, kProbeDestroyBar, 0, 0), TRUE);
                break;
            case Goes::WindowClosed:
                SendMessageW(probe, WM_CLOSE, 0, 0);
                break;
            case Goes::Killed:
                ::kill(probes_.back(), SIGKILL);
                for (int i = 0; i < 200 && FindWindowW(u"ProbeWindow", nullptr) != nullptr; ++i)
                    usleep(5000);
                break;
        }
        MessagePump::settle();
        EXPECT_TRUE(MenuViews::menu_bars().empty());
        EXPECT_EQ(entries_in_table(), 0);
        for (pid_t pid : probes_)
            ::kill(pid, SIGKILL);
        probes_.clear();
        for (int i = 0; i < 200 && FindWindowW(u"ProbeWindow", nullptr) != nullptr; ++i)
            usleep(5000);
        MessagePump::settle();
    }
}

TEST_F(SharedMenusTest, TapsChooseTheSoftKeysAndPopupEntriesOfAnotherProcess) {
    start_with_bar();
    const std::vector<MenuEntryView> bar = MenuViews::menu_bars();
    tap_on(find(bar, u"Done"));
    EXPECT_EQ(commands(), "command 201\n");

    // The popup opens in the probe and waits there for the pen.
    tap_on(find(bar, u"Menu"));
    std::vector<MenuEntryView> popup = MenuViews::open_popup();
    ASSERT_EQ(texts(popup), (std::vector<std::u16string>{u"First", u"", u"Checked", u"Grey"}));
    struct Wanted {
        bool enabled, checked, separator;
    } wanted[] = {
        {true, false, false}, {true, false, true}, {true, true, false}, {false, false, false}};
    for (size_t i = 0; i < popup.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup[i].enabled, wanted[i].enabled);
        EXPECT_EQ(popup[i].checked, wanted[i].checked);
        EXPECT_EQ(popup[i].separator, wanted[i].separator);
        // Above the key it belongs to, one under the other.
        EXPECT_LE(popup[i].rect.bottom, find(bar, u"Menu")->rect.top);
        if (i > 0) {
            EXPECT_EQ(popup[i].rect.top, popup[i - 1].rect.bottom);
        }
    }
    // A grey entry chooses nothing and the popup stays; a sound one ends it.
    tap_on(find(popup, u"Grey"));
    EXPECT_EQ(texts(MenuViews::open_popup()), texts(popup));
    tap_on(find(popup, u"Checked"));
    EXPECT_TRUE(MenuViews::open_popup().empty());
    EXPECT_EQ(commands(), "command 201\ncommand 204\n");

    // A press beside the popup cancels it.
    tap_on(find(bar, u"Menu"));
    ASSERT_FALSE(MenuViews::open_popup().empty());
    tap(5, 5);
    EXPECT_TRUE(MenuViews::open_popup().empty());
    EXPECT_EQ(commands(), "command 201\ncommand 204\n");
    EXPECT_EQ(MenuViews::menu_bars().size(), 2u);
}

// Entries written into the table as damage would leave them: each is
// dropped (or, sound but for a window nobody has, never shown), and the
// probe's own keys read as before.
TEST_F(SharedMenusTest, DamagedEntriesAreDroppedAndNeverShown) {
    start_with_bar();
    auto device = SharedDevice::current();
    ASSERT_NE(device, nullptr);
    shared::MenuEntry sound{};
    {
        auto g = device->lock();
        for (const shared::MenuEntry& m : g->menus) {
            if (m.kind == static_cast<uint32_t>(shared::MenuKind::BarButton))
                sound = m;
        }
    }
    ASSERT_NE(sound.kind, 0u);
    pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    struct Case {
        const char* what;
        void (*damage)(shared::MenuEntry&, pid_t gone);
        bool dropped;
    };
    const Case cases[] = {
        {"an unknown kind", [](shared::MenuEntry& m, pid_t) { m.kind = 7; }, true},
        {"a text longer than its room",
         [](shared::MenuEntry& m, pid_t) { m.text.length = shared::kNameChars + 1; }, true},
        {"a text of all ones", [](shared::MenuEntry& m, pid_t) { m.text.length = 0xffffffffu; },
         true},
        {"a rectangle turned over",
         [](shared::MenuEntry& m, pid_t) { std::swap(m.rect.left, m.rect.right); }, true},
        {"a rectangle off every screen",
         [](shared::MenuEntry& m, pid_t) { m.rect.right = shared::kMaxCoordinate + 1; }, true},
        {"unknown flags", [](shared::MenuEntry& m, pid_t) { m.flags |= 0x80; }, true},
        {"a process that is gone", [](shared::MenuEntry& m, pid_t p) { m.pid = p; }, true},
        {"no process at all", [](shared::MenuEntry& m, pid_t) { m.pid = -5; }, true},
        {"a window nobody has", [](shared::MenuEntry& m, pid_t) { m.window ^= 0x5a5a0000; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int slot = -1;
        {
            auto g = device->lock();
            for (int i = 0; i < shared::kMaxMenuEntries && slot < 0; ++i) {
                if (g->menus[i].kind == static_cast<uint32_t>(shared::MenuKind::Free))
                    slot = i;
            }
            ASSERT_GE(slot, 0);
            shared::MenuEntry m = sound;
            std::u16string_view ghost = u"Ghost";
            std::copy(ghost.begin(), ghost.end(), m.text.chars);
            m.text.length = static_cast<uint32_t>(ghost.size());
            c.damage(m, gone);
            g->menus[slot] = m;
        }
        EXPECT_EQ(texts(MenuViews::menu_bars()), (std::vector<std::u16string>{u"Done", u"Menu"}));
        EXPECT_TRUE(MenuViews::open_popup().empty());
        auto g = device->lock();
        EXPECT_EQ(g->menus[slot].kind == static_cast<uint32_t>(shared::MenuKind::Free), c.dropped);
        g->menus[slot] = shared::MenuEntry{};
    }
}

TEST_F(SharedMenusTest, TheBackKeyGoesToTheProgramInFrontOfWhicheverProcess) {
    HWND my_bar = nullptr;
    HWND mine = window_with_bar(my_bar);
    constexpr WORD kTake = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    SendMessageW(my_bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(kTake, kTake));
    HWND probe = start_with_bar();
    EXPECT_EQ(SendMessageW(probe, kProbeTakeBackKey, 0, 0), TRUE);
    const std::vector<LPARAM> down_up{MAKELPARAM(0, VK_TBACK), MAKELPARAM(0x1000, VK_TBACK)};
    auto press = [] {
        bool down = MenuViews::press_back(true);
        bool up = MenuViews::press_back(false);
        MessagePump::settle();
        return down && up;
    };

    SetForegroundWindow(probe);
    MessagePump::settle();
    EXPECT_TRUE(press());
    EXPECT_EQ(backs(), "back down\nback up\n");
    EXPECT_TRUE(heard.empty()) << "the bar behind took the key too";

    SetForegroundWindow(mine);
    MessagePump::settle();
    EXPECT_TRUE(press());
    EXPECT_EQ(heard, down_up);
    EXPECT_EQ(backs(), "back down\nback up\n") << "the program behind heard the key";

    // The bar in front gives the key back: nobody takes it now.
    SendMessageW(my_bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(SHMBOF_NODEFAULT, 0));
    EXPECT_FALSE(press());
    EXPECT_EQ(heard, down_up);
    EXPECT_EQ(backs(), "back down\nback up\n");
}

TEST_F(SharedMenusTest, ABarShownBehindTheProgramInFrontWaitsForItsWindowToComeBack) {
    const int height = tess::device::Screen::current()->height();
    const std::vector<std::u16string> probe_keys{u"Done", u"Menu"};
    const std::vector<std::u16string> my_keys{u"Left", u"Right"};

    // The probe, behind a window of this process that has no bar, makes its bar.
    HWND plain = coloured({0, 40, 240, 200}, tess::testing::kGreen);
    HWND probe = start_probe(u"20 60 200 160 c03030 Menus");
    SetForegroundWindow(plain);
    MessagePump::settle();
    EXPECT_EQ(SendMessageW(probe, kProbeMakeBar, 0, 0), TRUE);
    MessagePump::settle();
    EXPECT_TRUE(MenuViews::menu_bars().empty());
    EXPECT_NE(pixel(2, height - 2), kBarFacePixel);
    SetForegroundWindow(probe);
    MessagePump::settle();
    EXPECT_EQ(texts(MenuViews::menu_bars()), probe_keys);
    EXPECT_EQ(pixel(2, height - 2), kBarFacePixel);
    DestroyWindow(plain);

    // A window of this process, behind the probe, makes its bar, and
    // shows it again after hiding it.
    HWND my_bar = nullptr;
    HWND mine = window_with_bar(my_bar);
    SetForegroundWindow(probe);
    MessagePump::settle();
    EXPECT_EQ(texts(MenuViews::menu_bars()), probe_keys);
    ShowWindow(my_bar, SW_HIDE);
    ShowWindow(my_bar, SW_SHOWNOACTIVATE);
    MessagePump::settle();
    EXPECT_EQ(texts(MenuViews::menu_bars()), probe_keys);
    SetForegroundWindow(mine);
    MessagePump::settle();
    EXPECT_EQ(texts(MenuViews::menu_bars()), my_keys);
}

TEST_F(SharedMenusTest, GoingBackBringsForwardTheWindowBelowOfWhicheverProcess) {
    HWND probe = start_probe(u"20 60 200 160 c03030 Below");
    // Between the two: a hidden window and one that never takes the front.
    make(WS_POPUP, {0, 40, 240, 200});
    coloured({0, 200, 240, 220}, tess::testing::kGreen, WS_EX_NOACTIVATE);
    HWND mine = coloured({0, 40, 240, 200}, tess::testing::kBlue);
    MessagePump::settle();
    ASSERT_EQ(GetForegroundWindow(), mine);
    SHNavigateBack();
    MessagePump::settle();
    EXPECT_EQ(GetForegroundWindow(), probe);
}
