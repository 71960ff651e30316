// Popup menus: the menu objects, and TrackPopupMenuEx, which shows a menu
// as a topmost window at its point and runs a loop of its own until an
// entry is chosen or the menu is cancelled. While it runs, keys of the
// thread steer it (Up and Down move the highlight over the entries that can
// be chosen, Return chooses, Escape cancels) and a press outside it
// cancels; every other message goes its usual way, so windows still paint.
// A sub-menu opens at the right edge of its entry when chosen. While a
// popup is open its entries are in the device's table, so that the shell
// of another process sees them and taps one; in a process that follows
// another's virtual clock the popup so waits for that tap.
#include <windows.h>

#include <algorithm>
#include <mutex>

#include "Clock.h"
#include "MenuObject.h"
#include "MenuViews.h"
#include "SharedMenus.h"
#include "ShellText.h"

using tess::device::MenuEntryView;
using tess::device::MenuViews;
using tess::platform::find_menu;
using tess::platform::HandleTable;
using tess::platform::MenuItemData;
using tess::platform::MenuObject;

namespace {

constexpr const WCHAR* kPopupClass = u"#32768";
constexpr COLORREF kFace = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// One open popup: its window, items and their rectangles (client).
struct OpenPopup {
    HWND window = nullptr;
    std::vector<MenuItemData> items;
    std::vector<RECT> rects;
    int highlight = -1;
    HFONT font = nullptr;
    RECT screen{};
    bool open = true;
    UINT_PTR result = 0;  // the chosen command; 0 for none
};

UINT_PTR run(const MenuObject& menu, UINT flags, int x, int y);
LRESULT CALLBACK popup_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

struct Popups {
    std::mutex lock;
    std::vector<OpenPopup*> open;  // innermost last
    std::function<bool()> idle;
};

Popups& popups() {
    static Popups s;
    return s;
}

bool is_separator(const MenuItemData& item) {
    return (item.flags & MF_SEPARATOR) != 0;
}

bool choosable(const MenuItemData& item) {
    return !is_separator(item) && (item.flags & MF_GRAYED) == 0;
}

OpenPopup* popup_of(HWND window) {
    std::lock_guard guard(popups().lock);
    for (OpenPopup* p : popups().open) {
        if (p->window == window) {
            return p;
        }
    }
    return nullptr;
}

void frame(HDC dc, const RECT& r, HBRUSH brush, int width) {
    RECT sides[] = {{r.left, r.top, r.right, r.top + width},
                    {r.left, r.bottom - width, r.right, r.bottom},
                    {r.left, r.top, r.left + width, r.bottom},
                    {r.right - width, r.top, r.right, r.bottom}};
    for (const RECT& side : sides) {
        FillRect(dc, &side, brush);
    }
}

void paint(OpenPopup& p) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(p.window, &ps);
    RECT client{};
    GetClientRect(p.window, &client);
    HBRUSH face = CreateSolidBrush(kFace);
    FillRect(dc, &client, face);
    DeleteObject(face);
    HBRUSH frame = CreateSolidBrush(kText);
    int scale = tess::platform::shell_scale();
    ::frame(dc, client, frame, scale);
    HGDIOBJ old = SelectObject(dc, p.font);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < p.items.size(); ++i) {
        const MenuItemData& item = p.items[i];
        RECT r = p.rects[i];
        if (is_separator(item)) {
            RECT line{r.left + 2 * scale, (r.top + r.bottom) / 2, r.right - 2 * scale,
                      (r.top + r.bottom) / 2 + scale};
            FillRect(dc, &line, frame);
            continue;
        }
        bool lit = static_cast<int>(i) == p.highlight;
        if (lit) {
            HBRUSH h = CreateSolidBrush(kHighlight);
            FillRect(dc, &r, h);
            DeleteObject(h);
        }
        SetTextColor(dc, (item.flags & MF_GRAYED) != 0 ? kGrey : lit ? kHighlightText : kText);
        if ((item.flags & MF_CHECKED) != 0) {
            RECT mark{r.left + 3 * scale, r.top, r.left + 14 * scale, r.bottom};
            DrawTextW(dc, u"\u2713", -1, &mark, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        // The text, and after a tab its shortcut at the right.
        std::u16string text = item.text;
        std::u16string shortcut;
        if (size_t tab = text.find(u'\t'); tab != std::u16string::npos) {
            shortcut = text.substr(tab + 1);
            text.resize(tab);
        }
        RECT t{r.left + 16 * scale, r.top, r.right - 6 * scale, r.bottom};
        DrawTextW(dc, text.c_str(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (!shortcut.empty()) {
            DrawTextW(dc, shortcut.c_str(), -1, &t,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if ((item.flags & MF_POPUP) != 0) {
            DrawTextW(dc, u"\u25B8", -1, &t, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    SelectObject(dc, old);
    DeleteObject(frame);
    EndPaint(p.window, &ps);
}

void register_class() {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kPopupClass, &wc)) {
        return;
    }
    wc.lpfnWndProc = popup_proc;
    wc.lpszClassName = kPopupClass;
    RegisterClassW(&wc);
}

// Lays the items out and places the popup by its point and alignment,
// kept on the screen.
void lay_out(OpenPopup& p, UINT flags, int x, int y) {
    int scale = tess::platform::shell_scale();
    int row = 20 * scale;
    int separator = 6 * scale;
    int width = 60 * scale;
    for (const MenuItemData& item : p.items) {
        if (!is_separator(item)) {
            width = std::max(width, tess::platform::shell_text_width(p.font, item.text.c_str()) +
                                        (16 + 6 + 12) * scale);
        }
    }
    int top = scale;
    for (const MenuItemData& item : p.items) {
        int h = is_separator(item) ? separator : row;
        p.rects.push_back(RECT{scale, top, width - scale, top + h});
        top += h;
    }
    int height = top + scale;
    int left = (flags & TPM_RIGHTALIGN) != 0    ? x - width
               : (flags & TPM_CENTERALIGN) != 0 ? x - width / 2
                                                : x;
    int upper = (flags & TPM_BOTTOMALIGN) != 0    ? y - height
                : (flags & TPM_VCENTERALIGN) != 0 ? y - height / 2
                                                  : y;
    HDC screen = GetDC(nullptr);
    int sw = GetDeviceCaps(screen, HORZRES);
    int sh = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    left = std::max(0, std::min(left, sw - width));
    upper = std::max(0, std::min(upper, sh - height));
    p.screen = RECT{left, upper, left + width, upper + height};
}

int item_at(const OpenPopup& p, POINT client) {
    for (size_t i = 0; i < p.rects.size(); ++i) {
        const RECT& r = p.rects[i];
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void move_highlight(OpenPopup& p, int step) {
    int n = static_cast<int>(p.items.size());
    for (int k = 1; k <= n; ++k) {
        int i = ((p.highlight < 0 ? (step > 0 ? -1 : 0) : p.highlight) + step * k + n * 2) % n;
        if (choosable(p.items[static_cast<size_t>(i)])) {
            p.highlight = i;
            InvalidateRect(p.window, nullptr, FALSE);
            return;
        }
    }
}

// Ends the popup with the entry `index` when it can be chosen; a sub-menu
// opens beside its entry and its choice ends this popup too.
void choose(OpenPopup& p, int index) {
    if (index < 0 || !choosable(p.items[static_cast<size_t>(index)])) {
        return;
    }
    const MenuItemData& item = p.items[static_cast<size_t>(index)];
    if ((item.flags & MF_POPUP) != 0) {
        auto sub = find_menu(reinterpret_cast<HMENU>(item.id));
        if (!sub) {
            return;
        }
        const RECT& r = p.rects[static_cast<size_t>(index)];
        p.result =
            run(*sub, TPM_LEFTALIGN | TPM_TOPALIGN, p.screen.left + r.right, p.screen.top + r.top);
    } else {
        p.result = item.id;
    }
    p.open = false;
}

// The stylus comes to the popup through its capture, wherever it is: a
// press outside cancels, a lift on an entry chooses it.
LRESULT CALLBACK popup_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    OpenPopup* p = popup_of(hwnd);
    if (p == nullptr) {
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    RECT client{};
    GetClientRect(hwnd, &client);
    bool inside = at.x >= 0 && at.y >= 0 && at.x < client.right && at.y < client.bottom;
    switch (msg) {
        case WM_PAINT:
            paint(*p);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!inside) {
                p->open = false;
            }
            return 0;
        case WM_MOUSEMOVE: {
            int i = inside ? item_at(*p, at) : -1;
            if (i != p->highlight && (i < 0 || choosable(p->items[static_cast<size_t>(i)]))) {
                p->highlight = i;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        }
        case WM_LBUTTONUP:
            if (inside) {
                choose(*p, item_at(*p, at));
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// The next message, or false when the popup should give up waiting.
bool next_message(const OpenPopup& p, MSG& msg) {
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return true;
        }
        // What the idle handler did may have ended the popup.
        if (!p.open) {
            return false;
        }
        std::function<bool()> idle;
        {
            std::lock_guard guard(popups().lock);
            idle = popups().idle;
        }
        if (idle) {
            if (!idle()) {
                return false;
            }
            continue;
        }
        // The driver of a virtual clock waits for nothing: no input can
        // come but its own. A process that follows it waits for the
        // driver's pen like any loop of its own.
        if (tess::device::Clock::drives()) {
            return false;
        }
        return GetMessageW(&msg, nullptr, 0, 0) > 0 || (PostQuitMessage(0), false);
    }
}

constexpr UINT_PTR kCancelled = 0;

// The entries as a person sees them, in the popup's client coordinates.
std::vector<MenuEntryView> views_of(const OpenPopup& p) {
    std::vector<MenuEntryView> out;
    for (size_t i = 0; i < p.items.size(); ++i) {
        const MenuItemData& item = p.items[i];
        out.push_back(MenuEntryView{item.text, p.rects[i], (item.flags & MF_GRAYED) == 0,
                                    (item.flags & MF_CHECKED) != 0, is_separator(item)});
    }
    return out;
}

// Runs `menu` at (x, y); the chosen command, 0 when cancelled.
UINT_PTR run(const MenuObject& menu, UINT flags, int x, int y) {
    register_class();
    OpenPopup p;
    p.items = menu.items;
    p.font = tess::platform::create_shell_font(9);
    lay_out(p, flags, x, y);
    p.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, u"", WS_POPUP,
                               p.screen.left, p.screen.top, p.screen.right - p.screen.left,
                               p.screen.bottom - p.screen.top, nullptr, nullptr, nullptr, nullptr);
    {
        std::lock_guard guard(popups().lock);
        popups().open.push_back(&p);
    }
    tess::platform::share_menu(p.window, tess::device::shared::MenuKind::PopupEntry, views_of(p));
    ShowWindow(p.window, SW_SHOWNOACTIVATE);
    UpdateWindow(p.window);
    SetCapture(p.window);
    MSG msg{};
    while (p.open && next_message(p, msg)) {
        switch (msg.message) {
            case WM_KEYDOWN:
                if (msg.wParam == VK_UP || msg.wParam == VK_DOWN) {
                    move_highlight(p, msg.wParam == VK_DOWN ? 1 : -1);
                } else if (msg.wParam == VK_RETURN) {
                    choose(p, p.highlight);
                } else if (msg.wParam == VK_ESCAPE) {
                    p.open = false;
                }
                continue;
            case WM_KEYUP:
            case WM_CHAR:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP:
                continue;
            case WM_QUIT:
                PostQuitMessage(static_cast<int>(msg.wParam));
                p.open = false;
                continue;
            default:
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
        }
    }
    UINT_PTR result = p.open ? kCancelled : p.result;
    if (GetCapture() == p.window) {
        ReleaseCapture();
    }
    {
        std::lock_guard guard(popups().lock);
        std::erase(popups().open, &p);
    }
    tess::platform::share_menu(p.window, tess::device::shared::MenuKind::PopupEntry, {});
    DestroyWindow(p.window);
    DeleteObject(p.font);
    return result;
}

}  // namespace

extern "C" HMENU CreatePopupMenu(void) {
    return static_cast<HMENU>(HandleTable::instance().add(std::make_shared<MenuObject>()));
}

extern "C" BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    auto menu = find_menu(hMenu);
    if (!menu) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if ((uFlags & MF_POPUP) != 0 && !find_menu(reinterpret_cast<HMENU>(uIDNewItem))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    MenuItemData item;
    item.flags = uFlags;
    item.id = uIDNewItem;
    if ((uFlags & MF_SEPARATOR) == 0 && lpNewItem != nullptr) {
        item.text = lpNewItem;
    }
    menu->items.push_back(std::move(item));
    return TRUE;
}

extern "C" int GetMenuItemCount(HMENU hMenu) {
    auto menu = find_menu(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

extern "C" BOOL DestroyMenu(HMENU hMenu) {
    auto object = HandleTable::instance().remove(hMenu, MenuObject::kKind);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (const MenuItemData& item : std::static_pointer_cast<MenuObject>(object)->items) {
        if ((item.flags & MF_POPUP) != 0) {
            DestroyMenu(reinterpret_cast<HMENU>(item.id));
        }
    }
    return TRUE;
}

extern "C" BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    auto menu = find_menu(hMenu);
    if (!menu) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto& items = menu->items;
    auto it = items.end();
    if ((uFlags & MF_BYPOSITION) != 0) {
        if (uPosition < items.size()) {
            it = items.begin() + uPosition;
        }
    } else {
        it = std::find_if(items.begin(), items.end(), [&](const MenuItemData& i) {
            return (i.flags & (MF_POPUP | MF_SEPARATOR)) == 0 && i.id == uPosition;
        });
    }
    if (it == items.end()) {
        return FALSE;
    }
    MenuItemData gone = *it;
    items.erase(it);
    if ((gone.flags & MF_POPUP) != 0) {
        DestroyMenu(reinterpret_cast<HMENU>(gone.id));
    }
    return TRUE;
}

extern "C" BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS) {
    auto menu = find_menu(hMenu);
    if (!menu || !IsWindow(hWnd)) {
        SetLastError(!menu ? ERROR_INVALID_HANDLE : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    UINT_PTR chosen = run(*menu, uFlags, x, y);
    if ((uFlags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(chosen);
    }
    if (chosen == kCancelled) {
        return FALSE;
    }
    PostMessageW(hWnd, WM_COMMAND, chosen, 0);
    return TRUE;
}

namespace tess::device {

std::vector<MenuEntryView> MenuViews::open_popup() {
    {
        std::lock_guard guard(popups().lock);
        if (!popups().open.empty()) {
            const OpenPopup& p = *popups().open.back();
            if (!p.open) {
                return {};
            }
            std::vector<MenuEntryView> out = views_of(p);
            for (MenuEntryView& v : out) {
                v.rect = RECT{v.rect.left + p.screen.left, v.rect.top + p.screen.top,
                              v.rect.right + p.screen.left, v.rect.bottom + p.screen.top};
            }
            return out;
        }
    }
    // None open here: the one in front of another program, a sub-menu
    // before the menu it came from.
    auto others = tess::platform::others_menus(tess::device::shared::MenuKind::PopupEntry);
    return others.empty() ? std::vector<MenuEntryView>{} : others.front();
}

void MenuViews::set_idle_handler(std::function<bool()> handler) {
    std::lock_guard guard(popups().lock);
    popups().idle = std::move(handler);
}

}  // namespace tess::device
