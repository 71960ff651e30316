// The shell follows a change of what the window in front asks of the input
// panel, never a wish it already followed.
#include <gtest/gtest.h>

#include "emulator/PanelPreferences.h"
#include "platform/device/TestDevice.h"

using tess::emulator::PanelPreferences;

namespace {

// Gives each test two real windows, since wishes are kept by window handle. The device is a
// member, so it exists before SetUp creates the windows and outlives their destruction in
// TearDown.
class PanelPreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"PreferringWindow";
        RegisterClassW(&wc);
        for (HWND& w : windows_)
            w = CreateWindowExW(0, u"PreferringWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        for (HWND w : windows_)
            DestroyWindow(w);
        // A window class can only be unregistered once its windows are gone, so this follows the
        // loop.
        UnregisterClassW(u"PreferringWindow", nullptr);
    }

    tess::device::TestDevice device_;
    HWND windows_[2] = {};
};

TEST_F(PanelPreferencesTest, OnlyANewWishOfTheWindowInFrontMovesThePanel) {
    struct Step {
        const char* what;
        int window;  // index into windows_, -1 for no window in front
        std::optional<SIPSTATE> asked;
        std::optional<bool> panel;  // shown, hidden or left alone
    };
    // The steps run in order on one PanelPreferences, so each result depends on the steps before
    // it. When window 0 returns to the front, its SIP_DOWN is compared with its own last wish, not
    // with the SIP_UP of window 1, and nothing moves.
    const Step steps[] = {
        {"a window that asks nothing", 0, std::nullopt, std::nullopt},
        {"its edit field gains the focus", 0, SIP_UP, true},
        {"the same wish, heard again", 0, SIP_UP, std::nullopt},
        {"the field loses the focus", 0, SIP_DOWN, false},
        {"another window with its own wish in front", 1, SIP_UP, true},
        {"the first back in front, its wish unchanged", 0, SIP_DOWN, std::nullopt},
        {"forced down", 0, SIP_FORCEDOWN, false},
        {"left as it is", 0, SIP_UNCHANGED, std::nullopt},
        {"an input dialog's own way", 0, SIP_INPUTDIALOG, std::nullopt},
        {"up again", 0, SIP_UP, true},
        {"no window in front", -1, SIP_DOWN, std::nullopt},
    };
    PanelPreferences preferences;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        HWND front = s.window >= 0 ? windows_[s.window] : nullptr;
        // An empty result means the panel is left alone, which differs from false, the order to
        // hide it.
        EXPECT_EQ(preferences.follow(front, s.asked), s.panel);
    }
}

TEST_F(PanelPreferencesTest, AWindowGoneIsForgottenSoItsHandleStartsAfresh) {
    PanelPreferences preferences;
    ASSERT_EQ(preferences.follow(windows_[0], SIP_UP), std::optional<bool>(true));
    HWND gone = windows_[0];
    DestroyWindow(gone);
    // Keeps TearDown from destroying the same handle a second time.
    windows_[0] = nullptr;
    // Whatever window comes next with that handle asks anew.
    EXPECT_EQ(preferences.follow(gone, SIP_UP), std::optional<bool>(true));
}

}  // namespace
