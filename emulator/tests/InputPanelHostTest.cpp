// The host with a small input method of the tests' own, loaded from the
// device like the real keyboard: registration, placement, the callback's
// characters and keys reaching the notes, options, and the unload.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <sstream>

#include "emulator/Emulator.h"
#include "emulator/tests/FakeSources.h"
#include "emulator/ScriptRunner.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
using tess::device::MessagePump;
using tess::device::TestDevice;

namespace {

// Runs script lines and gives the result.
ScriptResult run(Emulator& emulator, const std::string& script,
                 std::string* diagnostics = nullptr) {
    // A new runner and new streams for each call, so diagnostics hold this script's lines alone
    // and replace what the caller's string held. The name "test" is what the messages start with,
    // as in "test:1:".
    std::ostringstream out, err;
    std::istringstream in(script);
    ScriptResult result = ScriptRunner(emulator, out, err).run(in, "test");
    if (diagnostics)
        *diagnostics = err.str();
    return result;
}

// The device belongs to the fixture, so it outlives the emulator that each test makes in its own
// body.
class HostTest : public ::testing::Test {
  protected:
    TestDevice device_;
};

}  // namespace

TEST_F(HostTest, RegistersTheLibraryThroughItsOwnEntryAndPlacesThePanelWhereItAsks) {
    // The class has no server before the start, so the path found afterwards can only come from
    // the emulator's own registration.
    EXPECT_TRUE(registered_server(kKeyboardClassId).empty());
    Emulator emulator(fake_sources());
    emulator.start();
    EXPECT_TRUE(emulator.problems().empty());
    EXPECT_EQ(registered_server(kKeyboardClassId),
              u"\\Program Files\\OLMO\\tessarine\\lenspanel.dll");
    ASSERT_TRUE(emulator.host().shown());
    // GetInfo asked for 60 pixels, SetImInfo then for 80: the host honours the last.
    RECT panel = emulator.host().panel_rect();
    // The panel stands on the bottom bar, 26 pixels high, so it ends at 294 and, 80 high, begins
    // at 214.
    EXPECT_EQ(panel.bottom, 320 - 26);
    EXPECT_EQ(panel.bottom - panel.top, 80);
    // ...and tells the input method of the new size, which fills it.
    RECT keys;
    // The input method's window is the child of the host's panel window. Comparing the two shows
    // that the child was resized too, and not just the frame around it.
    GetWindowRect(GetWindow(emulator.host().panel_window(), GW_CHILD), &keys);
    EXPECT_EQ(keys.top, panel.top);
    EXPECT_EQ(keys.bottom, panel.bottom);
    // The notes end where the panel begins.
    RECT notes;
    GetWindowRect(emulator.notes().window(), &notes);
    EXPECT_EQ(notes.bottom, panel.top);
}

TEST_F(HostTest, CharactersAndKeysFromThePanelReachTheFocusedNotes) {
    Emulator emulator(fake_sources());
    emulator.start();
    RECT p = emulator.host().panel_rect();
    // The height is the one the input method negotiated, so the row to tap is taken from the panel
    // as it stands.
    const int y = (p.top + p.bottom) / 2;
    const std::string a = "tap 10 " + std::to_string(y) + "\n";
    const std::string back = "tap 120 " + std::to_string(y) + "\n";
    const std::string left = "tap 230 " + std::to_string(y) + "\n";
    EXPECT_EQ(run(emulator, a + a + a + back + "expect aa\n" + left + a + "expect aaa\n"),
              ScriptResult::Passed);
    // Three characters less one give "aa" with the caret at 2. The left key moves it to 1 and the
    // new character puts it back at 2. The text alone would be "aaa" without the left key too, but
    // the caret would then be at 3.
    EXPECT_EQ(emulator.notes().text().caret(), 2u);
    // Tapping the panel must not take the focus from the notes, or the characters would have
    // nowhere to go.
    EXPECT_EQ(GetFocus(), emulator.notes().window());
}

TEST_F(HostTest, ShowingAndHidingThePanelGivesTheNotesTheRoom) {
    Emulator emulator(fake_sources());
    emulator.start();
    ASSERT_EQ(run(emulator, "sip hide\n"), ScriptResult::Passed);
    EXPECT_FALSE(IsWindowVisible(emulator.host().panel_window()));
    SIPINFO info{};
    // The size has to be filled in before the call, which uses it to tell which structure it was
    // given. It stays set for the second query below.
    info.cbSize = sizeof info;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_EQ(info.fdwFlags & SIPF_ON, 0u);
    RECT notes;
    GetWindowRect(emulator.notes().window(), &notes);
    // With the panel gone the notes reach down to the bottom bar, 320 - 26 = 294, where they ended
    // at the panel's top before.
    EXPECT_EQ(notes.bottom, 320 - 26);
    // The input-panel button of the bottom bar brings it back.
    RECT button = emulator.bars().panel_button();
    const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
    ASSERT_EQ(run(emulator, "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"),
              ScriptResult::Passed);
    EXPECT_TRUE(emulator.host().shown());
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_EQ(info.fdwFlags & SIPF_ON, static_cast<DWORD>(SIPF_ON));
}

TEST_F(HostTest, OptionsReachTheInputMethodAndTheUnloadFreesTheLibrary) {
    {
        Emulator emulator(fake_sources());
        emulator.start();
        ASSERT_EQ(run(emulator, "options\n"), ScriptResult::Passed);
        auto placed = tess::device::Device::host_path(kLenspanelDevicePath);
        ASSERT_TRUE(placed);
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so the counter
        // read below is that of the copy the host loaded, not of a fresh one.
        void* library = dlopen(placed->c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        auto count = reinterpret_cast<int (*)()>(dlsym(library, "fake_options_count"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count(), 1);
        // The handle from dlopen counts as a use of the library even with RTLD_NOLOAD. It must be
        // given back before the unload, or the library would stay in memory and library_freed()
        // could not hold.
        dlclose(library);
        emulator.host().unload();
        EXPECT_TRUE(emulator.host().library_freed());
    }
}

TEST_F(HostTest, ADeviceWithoutAKeyboardStillRunsAndSaysWhy) {
    // The path of the keyboard's library is left unset, while the resource tree is still laid. The
    // start has to go through and leave the reason as the last problem.
    InstallSources sources;
    sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
    Emulator emulator(sources);
    emulator.start();
    EXPECT_FALSE(emulator.host().loaded());
    ASSERT_FALSE(emulator.problems().empty());
    EXPECT_NE(emulator.problems().back().find("no keyboard"), std::string::npos);
    std::string diagnostics;
    EXPECT_EQ(run(emulator, "type hi\n", &diagnostics), ScriptResult::CommandFailed);
    EXPECT_NE(diagnostics.find("test:1: the keyboard is not shown"), std::string::npos);
}

TEST_F(HostTest, ScriptLinesThatCannotBeCarriedOutStopTheScript) {
    Emulator emulator(fake_sources());
    emulator.start();
    const char* const bad[] = {
        "wait",      "wait -1",     "wait soon", "tap 1",      "tap 1 2 3 4", "down 1 2 3",   "sip",
        "sip maybe", "options now", "fly 1 2",   "screenshot", "key",         "key nosuchkey"};
    for (const char* line : bad) {
        std::string diagnostics;
        EXPECT_EQ(
            run(emulator, std::string("# a comment\n\n") + line + "\nexpect never\n", &diagnostics),
            ScriptResult::CommandFailed)
            << line;
        EXPECT_NE(diagnostics.find("test:3: "), std::string::npos) << line;
        // The script's last line would fail as an expectation if it ran. Finding no such message
        // shows that the script stopped at the bad command.
        EXPECT_EQ(diagnostics.find("expectation"), std::string::npos) << line;
    }
}

TEST_F(HostTest, AFailedExpectationIsReportedAndTheScriptGoesOn) {
    Emulator emulator(fake_sources());
    emulator.start();
    const std::string shot = (device_.root() / "shot.png").string();
    std::string diagnostics;
    EXPECT_EQ(run(emulator, "expect something\nscreenshot " + shot + "\nexpect \n", &diagnostics),
              ScriptResult::ExpectationFailed);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(diagnostics,
              "test:1: expectation failed: wanted \"something\", the notes hold \"\"\n");
}

TEST(ScriptText, EscapesGiveLineBreaksAndBackslashes) {
    // The compiler has already halved the backslashes: the function gets a backslash and an n
    // here, and two backslashes and an n in the next check, where the n stays a letter.
    EXPECT_EQ(unescape_text("a\\nb"), u"a\nb");
    EXPECT_EQ(unescape_text("a\\\\nb"), u"a\\nb");
    // A backslash with nothing after it is kept as it is.
    EXPECT_EQ(unescape_text("tail\\"), u"tail\\");
    EXPECT_EQ(unescape_text("\xD0\xBC\xD0\xB8\xD1\x80"), u"\u043C\u0438\u0440");
    // A byte that is not valid UTF-8 becomes the replacement character; the text is not refused.
    EXPECT_EQ(unescape_text("\xFF"), u"\uFFFD");
}

TEST(HostOnASmallScreen, KeysOffTheScreenCannotBeTapped) {
    // A screen of 100 by 100 pixels at 96 dpi, too small for the whole keyboard.
    TestDevice device({100, 100, 96, {}, {}, {}});
    InstallSources sources;
    sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
    // The real keyboard in place of the tests' small one, since `type` and `key` look for keys by
    // what they show.
    sources.lenspanel = TESS_LENSPANEL_PATH;
    Emulator emulator(sources);
    emulator.start();
    std::string diagnostics;
    EXPECT_EQ(run(emulator, "type p\n", &diagnostics), ScriptResult::CommandFailed);
    EXPECT_NE(diagnostics.find("lies off the screen"), std::string::npos) << diagnostics;
    EXPECT_EQ(run(emulator, "key p\n", &diagnostics), ScriptResult::CommandFailed);
    EXPECT_NE(diagnostics.find("the key that shows p lies off the screen"), std::string::npos)
        << diagnostics;
}
