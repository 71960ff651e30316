// The input method in a panel, as the host drives it: Select makes the
// keyboard and lens windows and draws the keyboard, GetInfo and
// ReceiveSipInfo place the panel, Deselect takes everything down again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MessagePump.h"
#include "Screen.h"
#include "Stylus.h"
#include "common/log/Log.h"
#include "input_method/lenspanel/tests/LensPanelHost.h"

namespace tess::testing {
namespace {

// Spelled out again instead of taken from KeyboardWindows.h, so renaming a class in the library
// makes these tests fail.
const char16_t* kKeyboardClass = u"OlmoKeyboardIMclass";
const char16_t* kLensClass = u"OlmoKeyboardLensclass";

// Leaves every message to the default procedure. It serves the panel window and also the class
// that occupies the keyboard's name in a later test.
LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

// The host's panel window, placed where GetInfo asks.
class Panel {
  public:
    // The popup has no border or caption, so its client area is as large as the rectangle passed
    // in, and ReceiveSipInfo compares the keyboard's height with just that. WS_VISIBLE matters
    // too: IsWindowVisible is true for a child only while its parent is visible.
    explicit Panel(const RECT& r) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = u"TessTestPanel";
        RegisterClassW(&wc);
        window =
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"TessTestPanel", nullptr,
                            WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
    // The window goes first, because a class that still has windows cannot be unregistered; the
    // next test registers the same name again.
    ~Panel() {
        DestroyWindow(window);
        UnregisterClassW(u"TessTestPanel", nullptr);
    }
    HWND window = nullptr;
};

// Looks through the direct children in Z order and returns the first whose class name matches
// exactly, or null when there is none.
HWND childOfClass(HWND parent, const char16_t* cls) {
    for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        WCHAR name[64] = {};
        GetClassNameW(w, name, 64);
        if (std::u16string_view(name) == cls) {
            return w;
        }
    }
    return nullptr;
}

// Reads the whole log file as UTF-16, low byte first, and drops a leading byte order mark. A
// missing file sets the error code and gives an empty text, so a search in it finds nothing.
std::u16string logText() {
    const auto host = device::Device::host_path(log_file_path());
    std::error_code ec;
    const auto size = std::filesystem::file_size(*host, ec);
    std::string bytes(ec ? 0 : size, '\0');
    std::ifstream(*host, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::u16string text;
    // The bytes 4D 00 become 0x004D, the letter M. The bound i + 1 leaves out an odd byte at the
    // end.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                      (static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    if (!text.empty() && text[0] == 0xFEFF) {
        text.erase(0, 1);
    }
    return text;
}

// The lists live in the process-wide state, so two calls must return the same handles, and a call
// after Deselect must build new lists.
TEST(LensPanelPanel, GetInfoMakesTheImageListsOnceUntilDeselect) {
    LensPanelHost host;
    ASSERT_TRUE(host.ready);
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    IMINFO first{}, second{};
    // An arbitrary size, set to show that GetInfo leaves cbSize as the caller filled it.
    first.cbSize = second.cbSize = 77;
    ASSERT_EQ(method->GetInfo(&first), S_OK);
    ASSERT_EQ(method->GetInfo(&second), S_OK);
    EXPECT_EQ(first.cbSize, 77u);
    EXPECT_NE(first.hImageWide, nullptr);
    EXPECT_NE(first.hImageNarrow, nullptr);
    EXPECT_EQ(second.hImageWide, first.hImageWide);
    EXPECT_EQ(second.hImageNarrow, first.hImageNarrow);
    // The icons are the library's own bitmaps, one image each.
    auto* wide = static_cast<HIMAGELIST>(first.hImageWide);
    auto* narrow = static_cast<HIMAGELIST>(first.hImageNarrow);
    EXPECT_EQ(ImageList_GetImageCount(wide), 1);
    EXPECT_EQ(ImageList_GetImageCount(narrow), 1);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(wide, &cx, &cy));
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(cy, 16);
    ASSERT_TRUE(ImageList_GetIconSize(narrow, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    EXPECT_EQ(first.iNarrow, 0);
    EXPECT_EQ(first.iWide, 0);
    EXPECT_EQ(first.fdwFlags, static_cast<DWORD>(SIPF_DOCKED));
    // Centred on the 240 x 320 screen, standing on the 26-pixel bottom bar.
    const RECT& r = first.rcSipRect;
    EXPECT_EQ(r.bottom, 320 - 26);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    EXPECT_EQ(r.left, (240 - (r.right - r.left)) / 2);

    // Deselect without a Select before it must still free the lists. The old handle is kept to ask
    // afterwards whether its list is gone.
    EXPECT_EQ(method->Deselect(), S_OK);
    EXPECT_EQ(ImageList_GetImageCount(wide), 0);  // destroyed
    IMINFO third{};
    ASSERT_EQ(method->GetInfo(&third), S_OK);
    EXPECT_NE(third.hImageWide, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(static_cast<HIMAGELIST>(third.hImageWide)), 1);
    // Releasing the object does not free the lists, so this second Deselect keeps those made for
    // the third call from reaching the next test.
    method->Deselect();
    method->Release();
}

// Loads the icons from the library's own resources by number, checks their sizes and background,
// and saves each as a picture in the screenshots folder.
TEST(LensPanelPanel, TheLibraryCarriesTheTwoKeyboardIcons) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    const auto dir = std::filesystem::path(TESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const struct {
        int id;
        LONG width;
        LONG height;
    } icons[] = {{504, 32, 16}, {505, 16, 16}};
    for (const auto& icon : icons) {
        HBITMAP bitmap = LoadBitmapW(host.library, MAKEINTRESOURCEW(icon.id));
        ASSERT_NE(bitmap, nullptr) << icon.id;
        BITMAP info{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, icon.width);
        EXPECT_EQ(info.bmHeight, icon.height);
        // The corners are the mask grey the image lists take out.
        HDC dc = CreateCompatibleDC(nullptr);
        // Pixels can be read only through a device context that has the bitmap selected.
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(192, 192, 192));
        // The centre, (16, 8) in the wide icon and (8, 8) in the narrow one, must belong to the
        // drawing and not to the background.
        EXPECT_NE(GetPixel(dc, icon.width / 2, icon.height / 2), RGB(192, 192, 192));
        // The bitmap has to leave the context before DeleteObject, which fails on one that is
        // still selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_TRUE(device::Screen::save_bitmap(
            bitmap, dir / ("lenspanel_icon_" + std::to_string(icon.id) + ".png")));
        DeleteObject(bitmap);
    }
    // Neither a neighbouring number nor a null module yields a bitmap, so the two loads above did
    // depend on the number and on the library's handle.
    EXPECT_EQ(LoadBitmapW(host.library, MAKEINTRESOURCEW(506)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(504)), nullptr);
}

// Follows one whole selection: windows made, keyboard drawn, one character typed with the pen,
// windows destroyed, then a second selection on the same object and panel.
TEST(LensPanelPanel, SelectDrawsTheKeyboardAndAPenTapTypes) {
    LensPanelHost host;
    ASSERT_TRUE(host.ready);
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    // Registered before the tap, as the typed character is counted from what this callback
    // records.
    method->RegisterCallback(&host.callback);
    IMINFO info{};
    method->GetInfo(&info);
    // The panel takes the place GetInfo asked for, so its height already equals the keyboard's.
    Panel panel(info.rcSipRect);
    ASSERT_EQ(method->Select(panel.window), S_OK);
    EXPECT_TRUE(host.boxes().empty());

    HWND keyboard = childOfClass(panel.window, kKeyboardClass);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(GetWindowLongW(keyboard, GWL_ID), 100);
    EXPECT_TRUE(IsWindowVisible(keyboard));
    RECT client{};
    GetClientRect(keyboard, &client);
    EXPECT_EQ(client.right, info.rcSipRect.right - info.rcSipRect.left);
    EXPECT_EQ(client.bottom, info.rcSipRect.bottom - info.rcSipRect.top);
    // The lens is a hidden top-level window of its own class.
    HWND lens = FindWindowW(kLensClass, nullptr);
    ASSERT_NE(lens, nullptr);
    // The lens must have no parent, or it would be clipped to the panel and could not appear above
    // it.
    EXPECT_EQ(GetParent(lens), nullptr);
    EXPECT_FALSE(IsWindowVisible(lens));
    EXPECT_NE(GetWindowLongW(lens, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // At the keyboard's height already: the host is not asked again.
    EXPECT_EQ(method->ReceiveSipInfo(nullptr), S_OK);
    EXPECT_TRUE(host.callback.events.empty());

    // Lets the queued paint messages run first; the picture would otherwise show the keyboard
    // undrawn.
    device::MessagePump::dispatch_pending();
    const auto shot = std::filesystem::path(TESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shot);
    ASSERT_TRUE(device::Screen::current()->screenshot(shot / "lenspanel_selected.png"));

    // A tap on the middle of the keyboard's left part, where the first
    // character row lies, types one character and hides the lens again.
    const POINT at{info.rcSipRect.left + 12, info.rcSipRect.top + 30};
    // The stylus takes screen points: with the keyboard at left 0 and top 214 the tap lands at
    // (12, 244).
    device::Stylus::down(at.x, at.y);
    device::MessagePump::dispatch_pending();
    // The test's clock moves on while the pen is held, so that timers due in that span run before
    // the lens is checked.
    device::MessagePump::advance_and_dispatch(100);
    EXPECT_TRUE(IsWindowVisible(lens));
    ASSERT_TRUE(device::Screen::current()->screenshot(shot / "lenspanel_lens.png"));
    device::Stylus::up(at.x, at.y);
    device::MessagePump::dispatch_pending();
    EXPECT_EQ(host.callback.typed().size(), 1u);
    EXPECT_FALSE(IsWindowVisible(lens));

    EXPECT_EQ(method->Deselect(), S_OK);
    // The handles from before Deselect are asked about directly, which shows that the windows were
    // destroyed and not just hidden.
    EXPECT_FALSE(IsWindow(keyboard));
    EXPECT_FALSE(IsWindow(lens));
    WNDCLASSW wc{};
    // The class must be gone as well, because the next Select needs its name free again.
    EXPECT_FALSE(GetClassInfoW(nullptr, kKeyboardClass, &wc));
    // Selected again: windows anew.
    ASSERT_EQ(method->Select(panel.window), S_OK);
    EXPECT_NE(childOfClass(panel.window, kKeyboardClass), nullptr);
    method->Deselect();
    // A result of 0 shows that create handed over exactly one reference and that selecting and
    // typing left none behind.
    EXPECT_EQ(method->Release(), 0u);
}

// Sends the pen messages straight to the keyboard window, so the points are client points and no
// hit test picks the window. The pen goes down on the same key in each case, and the place where
// it lifts decides whether a character is typed.
TEST(LensPanelPanel, PenMessagesReachTheKeyboardWithSignedPoints) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    method->RegisterCallback(&host.callback);
    IMINFO info{};
    method->GetInfo(&info);
    Panel panel(info.rcSipRect);
    ASSERT_EQ(method->Select(panel.window), S_OK);
    HWND keyboard = childOfClass(panel.window, kKeyboardClass);
    ASSERT_NE(keyboard, nullptr);
    const POINT key{12, 30};
    // Client points; a captured pen may leave the window to the left and
    // above, where the words of lParam read as negative numbers.
    const struct {
        const char* what;
        POINT up;
        size_t typed;
    } cases[] = {{"lifted on the key", key, 1},
                 {"lifted left of and above the window", {-5, -40}, 0},
                 {"lifted below the window", {key.x, 400}, 0}};
    for (const auto& c : cases) {
        // The callback keeps its events across the loop, so they are cleared for typed to count
        // this case alone.
        host.callback.events.clear();
        // MAKELPARAM keeps 16 bits of each number: in the second case -5 travels as 0xFFFB, which
        // reads as 65531 unless the procedure takes the word as signed.
        SendMessageW(keyboard, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(key.x, key.y));
        // Capture keeps the messages coming to the keyboard after the pen leaves it; the check
        // after the lift makes sure it is given back even when nothing was typed.
        EXPECT_EQ(GetCapture(), keyboard) << c.what;
        device::MessagePump::advance_and_dispatch(100);
        SendMessageW(keyboard, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.up.x, c.up.y));
        device::MessagePump::advance_and_dispatch(100);
        SendMessageW(keyboard, WM_LBUTTONUP, 0, MAKELPARAM(c.up.x, c.up.y));
        device::MessagePump::dispatch_pending();
        EXPECT_EQ(host.callback.typed().size(), c.typed) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
    method->Deselect();
    method->Release();
}

// The host may give the panel another height than the one asked for. The keyboard then fills what
// it got and sends one SetImInfo with its own place and size.
TEST(LensPanelPanel, AnotherPanelHeightAsksTheHostForTheKeyboardsHeight) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    method->RegisterCallback(&host.callback);
    IMINFO info{};
    method->GetInfo(&info);
    RECT taller = info.rcSipRect;
    // Raising the top by 20 leaves the bottom in place; a keyboard 80 high now sits in a panel 100
    // high.
    taller.top -= 20;
    Panel panel(taller);
    ASSERT_EQ(method->Select(panel.window), S_OK);
    EXPECT_EQ(method->ReceiveSipInfo(nullptr), S_OK);
    // Asserted before the first event is read, since indexing an empty list is undefined.
    ASSERT_EQ(host.callback.events.size(), 1u);
    const IMINFO& asked = host.callback.events[0].info;
    EXPECT_EQ(host.callback.events[0].kind, CallbackEvent::SetImInfo);
    EXPECT_EQ(asked.cbSize, 40u);
    EXPECT_EQ(asked.fdwFlags, static_cast<DWORD>(SIPF_ON | SIPF_DOCKED));
    EXPECT_EQ(asked.hImageWide, info.hImageWide);
    // The request carries the rectangle GetInfo gave, not that of the taller panel.
    EXPECT_EQ(asked.rcSipRect.left, info.rcSipRect.left);
    EXPECT_EQ(asked.rcSipRect.top, info.rcSipRect.top);
    EXPECT_EQ(asked.rcSipRect.right, info.rcSipRect.right);
    EXPECT_EQ(asked.rcSipRect.bottom, info.rcSipRect.bottom);
    // The keyboard window fills the panel it was given.
    RECT client{};
    GetClientRect(childOfClass(panel.window, kKeyboardClass), &client);
    // The window keeps the panel's full height, since asking the host changes nothing until the
    // host acts on it.
    EXPECT_EQ(client.bottom, taller.bottom - taller.top);
    method->Deselect();
    method->Release();
}

// Adds a comment and an empty row behind the last key row of the skin; neither may add to the
// keyboard's height or move its keys.
TEST(LensPanelPanel, ACommentAfterTheLastKeyRowKeepsThePanelAtTheKeyboardsSize) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    {
        // The skin is read when the input method is constructed, so the edit has to be finished
        // before create. The next host lays the resource tree afresh, which undoes it.
        const auto path = host.resources() / "good_skin.xml";
        std::string xml(std::filesystem::file_size(path), '\0');
        std::ifstream(path, std::ios::binary).read(xml.data(), std::streamsize(xml.size()));
        // The search runs from the end, so the addition goes before the last closing tag of that
        // name.
        xml.insert(xml.rfind("</extra_layout>"), "<!-- rows to come --><row type=\"char\"/>");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << xml;
    }
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    method->RegisterCallback(&host.callback);
    IMINFO info{};
    method->GetInfo(&info);
    // The sizes are written as numbers, because comparing against another reading of the edited
    // skin could not show a change.
    EXPECT_EQ(info.rcSipRect.right - info.rcSipRect.left, 240);
    EXPECT_EQ(info.rcSipRect.bottom - info.rcSipRect.top, 80);
    Panel panel(info.rcSipRect);
    ASSERT_EQ(method->Select(panel.window), S_OK);
    // The keys are where they are without the trailing rows.
    const POINT at{info.rcSipRect.left + 12, info.rcSipRect.top + 30};
    device::Stylus::down(at.x, at.y);
    device::MessagePump::dispatch_pending();
    device::MessagePump::advance_and_dispatch(100);
    device::Stylus::up(at.x, at.y);
    device::MessagePump::dispatch_pending();
    EXPECT_EQ(host.callback.typed().size(), 1u);
    method->Deselect();
    method->Release();
}

// The test registers the keyboard's class name first, so the library cannot make its window.
// Select must then leave neither a keyboard window nor a lens.
TEST(LensPanelPanel, AKeyboardClassTakenBeforeSelectLeavesNoWindow) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = kKeyboardClass;
    ASSERT_TRUE(RegisterClassW(&wc));
    IMINFO info{};
    method->GetInfo(&info);
    Panel panel(info.rcSipRect);
    // Reported, but the host is told the selection went through.
    EXPECT_EQ(method->Select(panel.window), S_OK);
    EXPECT_EQ(host.boxes(), std::vector<std::u16string>{u"cannot create window"});
    EXPECT_EQ(childOfClass(panel.window, kKeyboardClass), nullptr);
    EXPECT_EQ(FindWindowW(kLensClass, nullptr), nullptr);
    method->Deselect();
    method->Release();
    // Frees the name again; a Select in a later test of this process would otherwise fail in the
    // same way.
    UnregisterClassW(kKeyboardClass, nullptr);
}

// Without a skin the object is still created, but it reports the failure and refuses to be
// selected.
TEST(LensPanelPanel, MissingSkinIsReportedAndSelectFails) {
    LensPanelHost host(true);
    ASSERT_TRUE(host.ready);
    // Removed after the host has laid the tree and before create reads it.
    std::filesystem::remove(host.resources() / "good_skin.xml");
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(host.boxes(), std::vector<std::u16string>{u"Failed to read skin xml\n"});
    // The constructor returned before it took a size from the skin, so the place is given by hand:
    // 94 high, ending at 294 above the bottom bar.
    Panel panel({0, 200, 240, 294});
    EXPECT_EQ(method->Select(panel.window), E_FAIL);
    // The list of boxes grows through the test, so the first message is expected again before the
    // second.
    EXPECT_EQ(host.boxes(),
              (std::vector<std::u16string>{u"Failed to read skin xml\n", u"Initialization Fails"}));
    // Both boxes must come without an owner window or a caption and with a single OK button.
    for (const auto& r : device::MessageBoxes::records()) {
        EXPECT_EQ(r.owner, nullptr);
        EXPECT_TRUE(r.caption.empty());
        EXPECT_EQ(r.type, static_cast<uint32_t>(MB_OK));
    }
    EXPECT_EQ(childOfClass(panel.window, kKeyboardClass), nullptr);
    // No Deselect is needed, as the refused Select made no windows.
    method->Release();
    EXPECT_NE(logText().find(u"(MyIInputMethod::Select fails)\n"), std::u16string::npos);
}

// Calls each operation in turn with the log switched on and then checks that the lines appear in
// that order. Other lines may stand between them.
TEST(LensPanelPanel, EveryOperationWritesItsLogLine) {
    LensPanelHost host(true);
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    method->RegisterCallback(&host.callback);
    IMINFO info{};
    method->GetInfo(&info);
    Panel panel(info.rcSipRect);
    method->Select(panel.window);
    method->Showing();
    method->ReceiveSipInfo(nullptr);
    method->Hiding();
    method->UserOptionsDlg(panel.window);
    method->Deselect();
    method->Release();
    // Read after Release, because the last line expected is the one Release writes.
    const std::u16string text = logText();
    const char16_t* lines[] = {
        u"MyIInputMethod::QueryInterface :\n",
        u"MyIInputMethod::AddRef :\n",
        u"MyIInputMethod::RegisterCallback :\n",
        u"MyIInputMethod::Getinfo:\n",
        u"(CreateIMWindow)\n",
        u"MyIInputMethod::Showing :\n",
        u"MyIInputMethod::ReceiveSipInfo :\n",
        u"MyIInputMethod::Hiding:\n",
        u"MyIInputMethod::UserOptionsDlg \n",
        u"execute_file(\\Program Files\\OLMO\\Tessarine\\panelconf.exe} {)\n",
        u"MyIInputMethod::deselect:\n",
        u"MyIInputMethod::Release :\n"};
    size_t at = 0;
    // The search goes on from the previous find, so a line that occurs only earlier counts as
    // missing. After a miss the position stays, and the remaining lines are still checked.
    for (const char16_t* line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::u16string::npos) << std::string(line, line + 20);
        if (found != std::u16string::npos) {
            at = found;
        }
    }
    // Nothing was shown: a missing settings program is not the keyboard's
    // to report.
    EXPECT_TRUE(host.boxes().empty());
}

// Puts a shell script in the place of the settings program and waits for it to report the device
// root from its environment, which must be the root this test uses.
TEST(LensPanelPanel, OptionsStartTheSettingsProgramOnTheSameDevice) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    // A stand-in program that tells, through a pipe, which device it saw.
    const std::filesystem::path pipe = host.root() / "started";
    // A named pipe lets the test wait for the report itself instead of looking for a file again
    // and again.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path program =
        *device::Device::host_path(u"\\Program Files\\OLMO\\Tessarine\\panelconf.exe");
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nprintf '%s' \"$TESSARINE_DEVICE\" > '" << pipe.string() << "'\n";
    }
    // The script can be started only with execute permission; the block above has closed the file
    // by now, so it is complete.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    // Opened before the program starts and without blocking: a blocking open would wait here for a
    // writer, and the script's own open would wait for a reader.
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(method->UserOptionsDlg(nullptr), S_OK);
    // The call returned before the program ran to its end; the program
    // then reports within the bound.
    pollfd ready{fd, POLLIN, 0};
    // Waits at most 10000 milliseconds, so a program that never starts fails the test instead of
    // hanging it.
    ASSERT_EQ(::poll(&ready, 1, 10000), 1);
    char seen[512] = {};
    // One byte less than the buffer is read, which leaves a zero at the end for the comparison as
    // a string.
    const ssize_t n = ::read(fd, seen, sizeof seen - 1);
    ::close(fd);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(seen), host.root().string());
    method->Release();
}

}  // namespace
}  // namespace tess::testing
