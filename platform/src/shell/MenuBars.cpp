// The shell's menu bar: a topmost window along the bottom of the screen
// whose buttons come from a menu-bar resource and change through the
// toolbar messages. A bar of one or two buttons shows them as the two soft
// keys (left half, right half); a longer bar lines them up from the left.
// A tap on an enabled button sends its command to the bar's parent, or
// for a drop-down button asks the parent to fill the button's menu
// (WM_INITMENUPOPUP) and runs it above the button. The bar owns the menus
// of its drop-down buttons and destroys them with the button. What the
// buttons show goes into the device's table at every change, for the
// shell of another process. Only the bars of the program in front show
// (FrontBars.h), and only that program hears the Back key.
#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

#include "FrontBars.h"
#include "MenuBarResources.h"
#include "MenuObject.h"
#include "MenuViews.h"
#include "SharedMenus.h"
#include "ShellText.h"
#include "SipButton.h"

using tess::device::MenuBarButton;
using tess::device::MenuBarResources;
using tess::device::MenuEntryView;
using tess::device::MenuViews;

namespace {

constexpr const WCHAR* kBarClass = u"menu_worker";
constexpr const WCHAR* kSoftKeyLibrary = u"tapres.dll";
constexpr COLORREF kBarFace = RGB(32, 64, 128);
constexpr COLORREF kBarText = RGB(255, 255, 255);
constexpr COLORREF kBarGrey = RGB(140, 150, 170);
// Posted to a bar: look whether its window is in front now.
constexpr UINT kFollowForeground = WM_APP + 1;
// Sent to a bar, from any process: the device's Back key went down
// (wParam 1) or up (0). The bar answers TRUE when it handed the key to its
// window.
constexpr UINT kBackKey = WM_APP + 2;
// Owners are followed this far at most: a chain is never longer on the
// device, and a damaged one must not hold the bar's thread.
constexpr int kOwnerDepth = 32;

struct Button {
    int image = I_IMAGENONE;
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    HMENU menu = nullptr;
    std::u16string text;
};

struct Bar {
    HWND parent = nullptr;
    std::vector<Button> buttons;
    std::vector<UINT> overridden_keys;
    int images = 0;  // in the bar's image list
    // Hidden by the shell because another window came in front, to show
    // again when its own comes back; a bar its program hid stays hidden.
    bool behind = false;
};

struct Bars {
    std::recursive_mutex lock;
    std::map<HWND, Bar> bars;
    std::map<std::pair<HINSTANCE, int>, std::vector<MenuBarButton>> resources;
};

Bars& bars() {
    static Bars b;
    return b;
}

Bar* bar_of(HWND window) {
    auto it = bars().bars.find(window);
    return it != bars().bars.end() ? &it->second : nullptr;
}

bool is_separator(const Button& b) {
    return (b.style & TBSTYLE_SEP) != 0;
}

// The client rectangles of the buttons, separators included.
std::vector<RECT> layout(HWND window, const Bar& bar, HFONT font) {
    RECT client{};
    GetClientRect(window, &client);
    std::vector<RECT> rects;
    size_t shown = std::count_if(bar.buttons.begin(), bar.buttons.end(),
                                 [](const Button& b) { return !is_separator(b); });
    int scale = tess::platform::shell_scale();
    if (shown <= 2) {
        // The soft keys keep clear of the input-panel button between them.
        RECT gap = tess::device::sip_button_span(client.right, scale);
        int next = 0;
        for (const Button& b : bar.buttons) {
            if (is_separator(b)) {
                rects.push_back(RECT{0, 0, 0, 0});
            } else {
                rects.push_back(next == 0 ? RECT{0, 0, gap.left, client.bottom}
                                          : RECT{gap.right, 0, client.right, client.bottom});
                ++next;
            }
        }
        return rects;
    }
    int x = 0;
    for (const Button& b : bar.buttons) {
        int w = is_separator(b) ? 6 * scale
                : b.text.empty()
                    ? 24 * scale
                    : tess::platform::shell_text_width(font, b.text.c_str()) + 12 * scale;
        rects.push_back(RECT{x, 0, x + w, client.bottom});
        x += w;
    }
    return rects;
}

bool usable(const Button& b) {
    return !is_separator(b) && (b.state & TBSTATE_ENABLED) != 0 &&
           (b.state & TBSTATE_INDETERMINATE) == 0;
}

// The buttons as a person sees them (separators left out), in the bar's
// client coordinates; the lock is held.
std::vector<MenuEntryView> views_of(HWND window, const Bar& bar) {
    HFONT font = tess::platform::create_shell_font(9);
    std::vector<RECT> rects = layout(window, bar, font);
    DeleteObject(font);
    std::vector<MenuEntryView> out;
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
        const Button& b = bar.buttons[i];
        if (!is_separator(b)) {
            out.push_back(MenuEntryView{b.text, rects[i], usable(b), false, false});
        }
    }
    return out;
}

// Puts the bar's buttons into the device's table as they are now, or takes
// them out when the bar is gone.
void share(HWND window) {
    std::vector<MenuEntryView> views;
    {
        std::lock_guard guard(bars().lock);
        if (const Bar* bar = bar_of(window)) {
            views = views_of(window, *bar);
        }
    }
    tess::platform::share_menu(window, tess::device::shared::MenuKind::BarButton, views);
}

void paint(HWND window) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH face = CreateSolidBrush(kBarFace);
    FillRect(dc, &client, face);
    DeleteObject(face);
    HFONT font = tess::platform::create_shell_font(9);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    std::lock_guard guard(bars().lock);
    if (const Bar* bar = bar_of(window)) {
        std::vector<RECT> rects = layout(window, *bar, font);
        for (size_t i = 0; i < bar->buttons.size(); ++i) {
            const Button& b = bar->buttons[i];
            if (is_separator(b)) {
                continue;
            }
            SetTextColor(dc, usable(b) ? kBarText : kBarGrey);
            RECT r = rects[i];
            DrawTextW(dc, b.text.c_str(), -1, &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(window, &ps);
}

void tap(HWND window, POINT at) {
    HWND parent = nullptr;
    Button button;
    RECT rect{};
    {
        std::lock_guard guard(bars().lock);
        Bar* bar = bar_of(window);
        if (bar == nullptr) {
            return;
        }
        HFONT font = tess::platform::create_shell_font(9);
        std::vector<RECT> rects = layout(window, *bar, font);
        DeleteObject(font);
        for (size_t i = 0; i < rects.size(); ++i) {
            const RECT& r = rects[i];
            if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom &&
                usable(bar->buttons[i])) {
                button = bar->buttons[i];
                rect = r;
                parent = bar->parent;
                break;
            }
        }
    }
    if (parent == nullptr) {
        return;
    }
    if ((button.style & TBSTYLE_DROPDOWN) != 0 && button.menu != nullptr) {
        SendMessageW(parent, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(button.menu),
                     MAKELPARAM(button.command, 0));
        POINT corner{rect.left, rect.top};
        ClientToScreen(window, &corner);
        TrackPopupMenuEx(button.menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN, corner.x, corner.y, parent,
                         nullptr);
        return;
    }
    PostMessageW(parent, WM_COMMAND, MAKEWPARAM(button.command, 0),
                 reinterpret_cast<LPARAM>(window));
}

void destroy_menus(Bar& bar) {
    for (Button& b : bar.buttons) {
        if (b.menu != nullptr) {
            DestroyMenu(b.menu);
            b.menu = nullptr;
        }
    }
}

Button* by_command(Bar& bar, int command) {
    for (Button& b : bar.buttons) {
        if (!is_separator(b) && b.command == command) {
            return &b;
        }
    }
    return nullptr;
}

LRESULT toolbar_message(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    std::lock_guard guard(bars().lock);
    Bar* bar = bar_of(window);
    if (bar == nullptr) {
        return 0;
    }
    switch (msg) {
        case TB_BUTTONCOUNT:
            return static_cast<LRESULT>(bar->buttons.size());
        case TB_INSERTBUTTON: {
            const auto* in = reinterpret_cast<const TBBUTTON*>(lp);
            if (in == nullptr) {
                return FALSE;
            }
            Button b;
            b.image = in->iBitmap;
            b.command = in->idCommand;
            b.state = in->fsState;
            b.style = in->fsStyle;
            b.menu = reinterpret_cast<HMENU>(in->dwData);
            if (in->iString != 0) {
                b.text = reinterpret_cast<const WCHAR*>(in->iString);
            }
            size_t at = std::min(static_cast<size_t>(wp), bar->buttons.size());
            bar->buttons.insert(bar->buttons.begin() + static_cast<ptrdiff_t>(at), std::move(b));
            InvalidateRect(window, nullptr, FALSE);
            return TRUE;
        }
        case TB_DELETEBUTTON: {
            if (wp >= bar->buttons.size()) {
                return FALSE;
            }
            auto it = bar->buttons.begin() + static_cast<ptrdiff_t>(wp);
            if (it->menu != nullptr) {
                DestroyMenu(it->menu);
            }
            bar->buttons.erase(it);
            InvalidateRect(window, nullptr, FALSE);
            return TRUE;
        }
        case TB_SETBUTTONINFO:
        case TB_GETBUTTONINFO: {
            auto* info = reinterpret_cast<TBBUTTONINFOW*>(lp);
            Button* b = by_command(*bar, static_cast<int>(wp));
            if (info == nullptr || b == nullptr) {
                return msg == TB_GETBUTTONINFO ? -1 : FALSE;
            }
            if (msg == TB_SETBUTTONINFO) {
                if ((info->dwMask & TBIF_TEXT) != 0) {
                    b->text = info->pszText != nullptr ? info->pszText : u"";
                }
                if ((info->dwMask & TBIF_STATE) != 0) {
                    b->state = info->fsState;
                }
                if ((info->dwMask & TBIF_IMAGE) != 0) {
                    b->image = info->iImage;
                }
                InvalidateRect(window, nullptr, FALSE);
                return TRUE;
            }
            info->idCommand = b->command;
            info->iImage = b->image;
            info->fsState = b->state;
            info->fsStyle = b->style;
            if ((info->dwMask & TBIF_TEXT) != 0 && info->pszText != nullptr && info->cchText > 0) {
                size_t n = std::min(b->text.size(), static_cast<size_t>(info->cchText - 1));
                std::copy_n(b->text.begin(), n, info->pszText);
                info->pszText[n] = 0;
            }
            return static_cast<LRESULT>(&*b - bar->buttons.data());
        }
        case SHCMBM_OVERRIDEKEY:
            if ((HIWORD(lp) & SHMBOF_NOTIFY) != 0) {
                bar->overridden_keys.push_back(static_cast<UINT>(wp));
            } else {
                std::erase(bar->overridden_keys, static_cast<UINT>(wp));
            }
            return TRUE;
        default:
            return 0;
    }
}

// A bar came in front of the shell's input-panel button: the button, which
// may be another process's, is asked to come back on top, as on the device
// it sits between the soft keys.
void raise_sip_button() {
    if (HWND sip = FindWindowW(tess::device::kSipButtonClass, nullptr)) {
        PostMessageW(sip, tess::device::kRaiseSipButton, 0, 0);
    }
}

// Whether `front` is the top-level window of `parent` or owned by it.
bool in_front(HWND front, HWND parent) {
    HWND root = parent;
    while (root != nullptr && (GetWindowLongW(root, GWL_STYLE) & WS_CHILD) != 0) {
        root = GetParent(root);
    }
    HWND w = front;
    for (int depth = 0; w != nullptr && depth < kOwnerDepth; ++depth) {
        if (w == root) {
            return true;
        }
        w = GetWindow(w, GW_OWNER);
    }
    return false;
}

// Hides the bar while another window is in front, shows it again above
// the other bars when its own window comes back. With no window in front
// at all (the one that was has gone) the bar stays as it is.
void follow_foreground(HWND window) {
    HWND front = GetForegroundWindow();
    if (front == nullptr) {
        return;
    }
    HWND parent = nullptr;
    bool behind = false;
    {
        std::lock_guard guard(bars().lock);
        Bar* bar = bar_of(window);
        if (bar == nullptr) {
            return;
        }
        parent = bar->parent;
        behind = bar->behind;
    }
    const bool shown = in_front(front, parent);
    if (!shown && !behind && IsWindowVisible(window)) {
        {
            std::lock_guard guard(bars().lock);
            if (Bar* bar = bar_of(window)) {
                bar->behind = true;
            }
        }
        ShowWindow(window, SW_HIDE);
    } else if (shown && behind) {
        {
            std::lock_guard guard(bars().lock);
            if (Bar* bar = bar_of(window)) {
                bar->behind = false;
            }
        }
        // Another program's bar may have come above it meanwhile.
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        raise_sip_button();
    }
}

// The bar was shown, by its program or by the shell: while its window is
// behind another program's it goes again, to come back with its window,
// so that it never covers the bar of the program in front. A window in
// front that is itself hidden (a form that ended, not yet gone) covers
// nothing.
void shown_by_program(HWND window) {
    HWND front = GetForegroundWindow();
    if (front == nullptr || !IsWindowVisible(front)) {
        return;
    }
    {
        std::lock_guard guard(bars().lock);
        Bar* bar = bar_of(window);
        if (bar == nullptr) {
            return;
        }
        bar->behind = false;
    }
    follow_foreground(window);
}

// The Back key reaches the window of the bar in front that asked for it
// (SHCMBM_OVERRIDEKEY), as the hot key the device's shell posts.
LRESULT pass_back(HWND window, bool down) {
    HWND parent = nullptr;
    {
        std::lock_guard guard(bars().lock);
        Bar* bar = bar_of(window);
        if (bar == nullptr || std::find(bar->overridden_keys.begin(), bar->overridden_keys.end(),
                                        VK_TBACK) == bar->overridden_keys.end()) {
            return FALSE;
        }
        parent = bar->parent;
    }
    if (!IsWindowVisible(window) || !in_front(GetForegroundWindow(), parent)) {
        return FALSE;
    }
    SendMessageW(parent, WM_HOTKEY, 0, MAKELPARAM(down ? 0 : 0x1000, VK_TBACK));
    return TRUE;
}

LRESULT CALLBACK bar_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case kFollowForeground:
            follow_foreground(hwnd);
            return 0;
        case kBackKey:
            return pass_back(hwnd, wp != 0);
        case WM_SHOWWINDOW:
            if (wp != 0) {
                shown_by_program(hwnd);
            }
            return 0;
        case WM_PAINT:
            paint(hwnd);
            return 0;
        case WM_LBUTTONUP:
            tap(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_DESTROY: {
            std::lock_guard guard(bars().lock);
            if (Bar* bar = bar_of(hwnd)) {
                destroy_menus(*bar);
            }
            bars().bars.erase(hwnd);
            share(hwnd);
            return 0;
        }
        case TB_INSERTBUTTON:
        case TB_DELETEBUTTON:
        case TB_SETBUTTONINFO: {
            LRESULT result = toolbar_message(hwnd, msg, wp, lp);
            share(hwnd);
            return result;
        }
        case WM_SIZE:
            share(hwnd);
            return 0;
        case TB_BUTTONCOUNT:
        case TB_GETBUTTONINFO:
        case SHCMBM_OVERRIDEKEY:
            return toolbar_message(hwnd, msg, wp, lp);
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

void register_class() {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kBarClass, &wc)) {
        return;
    }
    wc.lpfnWndProc = bar_proc;
    wc.lpszClassName = kBarClass;
    RegisterClassW(&wc);
}

bool ends_with_library(HINSTANCE module, const WCHAR* library) {
    if (module == nullptr) {
        return false;
    }
    WCHAR path[260] = {};
    DWORD n = GetModuleFileNameW(module, path, 260);
    std::u16string name(path, n);
    size_t slash = name.find_last_of(u"\\/");
    name = slash == std::u16string::npos ? name : name.substr(slash + 1);
    std::u16string want(library);
    if (name.size() != want.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; };
        if (lower(name[i]) != lower(want[i])) {
            return false;
        }
    }
    return true;
}

// The buttons of the resource, or false when the module has no such bar.
bool resource_buttons(HINSTANCE module, UINT id, std::vector<MenuBarButton>& out) {
    if (id == IDR_STANDARD_SOFTKEY_BAR && ends_with_library(module, kSoftKeyLibrary)) {
        out = {MenuBarButton{IDS_SOFTKEY_LEFT, u"", {}}, MenuBarButton{IDS_SOFTKEY_RIGHT, u"", {}}};
        return true;
    }
    return MenuBarResources::find(module, static_cast<int>(id), out);
}

// Where the bar stands: below the work area, or a bar's height at the
// bottom of a screen whose work area reaches its bottom.
RECT bar_rect() {
    HDC screen = GetDC(nullptr);
    int width = GetDeviceCaps(screen, HORZRES);
    int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    RECT work{0, 0, width, height};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int top = work.bottom < height ? work.bottom : height - 26 * tess::platform::shell_scale();
    return RECT{0, top, width, height};
}

}  // namespace

extern "C" BOOL SHCreateMenuBar(SHMENUBARINFO* pmbi) {
    if (pmbi == nullptr || pmbi->cbSize < SHMENUBARINFO_DEVICE_SIZE ||
        !IsWindow(pmbi->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<MenuBarButton> resource;
    if (!resource_buttons(pmbi->hInstRes, pmbi->nToolBarId, resource)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    register_class();
    RECT r = bar_rect();
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kBarClass, u"", WS_POPUP,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top,
                                  pmbi->hwndParent, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    {
        std::lock_guard guard(bars().lock);
        Bar& bar = bars().bars[window];
        bar.parent = pmbi->hwndParent;
        for (const MenuBarButton& rb : resource) {
            Button b;
            b.command = rb.command;
            b.text = rb.text;
            b.style = static_cast<BYTE>(
                TBSTYLE_AUTOSIZE | (rb.menu.empty() ? 0 : TBSTYLE_DROPDOWN | BTNS_WHOLEDROPDOWN));
            if (!rb.menu.empty()) {
                b.menu = CreatePopupMenu();
                for (const auto& entry : rb.menu) {
                    AppendMenuW(b.menu, MF_STRING, static_cast<UINT_PTR>(entry.command),
                                entry.text.c_str());
                }
            }
            bar.buttons.push_back(std::move(b));
        }
    }
    share(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    raise_sip_button();
    pmbi->hwndMB = window;
    return TRUE;
}

extern "C" int CommandBar_AddBitmap(HWND hwndCB, HINSTANCE hInst, int idBitmap, int iNumImages, int,
                                    int) {
    HBITMAP bitmap = LoadBitmapW(hInst, MAKEINTRESOURCEW(idBitmap));
    std::lock_guard guard(bars().lock);
    Bar* bar = bar_of(hwndCB);
    if (bar == nullptr || bitmap == nullptr || iNumImages <= 0) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        return -1;
    }
    DeleteObject(bitmap);
    int first = bar->images;
    bar->images += iNumImages;
    return first;
}

extern "C" void SHSendBackToFocusWindow(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_HOTKEY || HIWORD(lParam) != VK_TBACK) {
        return;
    }
    if (HWND focus = GetFocus()) {
        bool up = (LOWORD(lParam) & 0x1000) != 0;
        PostMessageW(focus, up ? WM_KEYUP : WM_KEYDOWN, VK_BACK, 0);
        (void)wParam;
    }
}

extern "C" void SHNavigateBack(void) {
    // The window below the one in front comes forward, of whichever
    // process: the device's one stack, front to back.
    struct Walk {
        HWND front;
        bool past = false;
        HWND next = nullptr;
    } walk{GetForegroundWindow()};
    if (walk.front == nullptr) {
        return;
    }
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(data);
            if (!w->past) {
                w->past = hwnd == w->front;
                return TRUE;
            }
            if (!IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER) != nullptr ||
                (GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_NOACTIVATE)) != 0) {
                return TRUE;
            }
            w->next = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&walk));
    if (walk.next != nullptr) {
        SetForegroundWindow(walk.next);
    }
}

namespace tess::platform {

void menu_bars_follow_foreground() {
    std::vector<HWND> windows;
    {
        std::lock_guard guard(bars().lock);
        for (const auto& [window, bar] : bars().bars) {
            windows.push_back(window);
        }
    }
    for (HWND window : windows) {
        PostMessageW(window, kFollowForeground, 0, 0);
    }
}

}  // namespace tess::platform

namespace tess::device {

void MenuBarResources::add(HINSTANCE module, int id, std::vector<MenuBarButton> buttons) {
    std::lock_guard guard(bars().lock);
    bars().resources[{module, id}] = std::move(buttons);
}

bool MenuBarResources::find(HINSTANCE module, int id, std::vector<MenuBarButton>& buttons) {
    std::lock_guard guard(bars().lock);
    auto it = bars().resources.find({module, id});
    if (it == bars().resources.end()) {
        return false;
    }
    buttons = it->second;
    return true;
}

std::vector<MenuEntryView> MenuViews::menu_bars() {
    std::vector<MenuEntryView> out;
    {
        std::lock_guard guard(bars().lock);
        for (auto& [window, bar] : bars().bars) {
            if (!IsWindowVisible(window)) {
                continue;
            }
            RECT at{};
            GetWindowRect(window, &at);
            for (MenuEntryView& v : views_of(window, bar)) {
                v.rect = RECT{v.rect.left + at.left, v.rect.top + at.top, v.rect.right + at.left,
                              v.rect.bottom + at.top};
                out.push_back(std::move(v));
            }
        }
    }
    // The bars of the other programs on the device's screen.
    for (auto& bar : tess::platform::others_menus(tess::device::shared::MenuKind::BarButton)) {
        out.insert(out.end(), bar.begin(), bar.end());
    }
    return out;
}

bool MenuViews::press_back(bool down) {
    // Every bar on the device's screen, of whichever process, is asked in
    // turn; only the one of the program in front takes the key.
    std::vector<HWND> shown;
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            WCHAR name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (IsWindowVisible(hwnd) && std::u16string_view(name) == kBarClass) {
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return std::any_of(shown.begin(), shown.end(), [&](HWND bar) {
        return SendMessageW(bar, kBackKey, down ? 1 : 0, 0) == TRUE;
    });
}

}  // namespace tess::device
