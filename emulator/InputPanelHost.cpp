// The panel window is a topmost pop-up that never takes activation: the
// stylus on the keyboard must leave the input focus with the application
// that receives the characters.
#include "emulator/InputPanelHost.h"

#include <algorithm>
#include <cstdio>

#include "platform/device/InputPanel.h"

namespace tess::emulator {

namespace {

const WCHAR kPanelClass[] = u"TessarineSipPanel";

// The signatures of the two functions looked up by name in the keyboard's library. GetProcAddressA
// cannot check them, so they must match what the library exports.
typedef HRESULT(STDMETHODCALLTYPE* GetClassObjectProc)(REFCLSID, REFIID, void**);
typedef HRESULT(STDMETHODCALLTYPE* CanUnloadNowProc)();

// For error messages only: characters beyond ASCII become "?", so the result is no path to open.
std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string hresult_text(HRESULT hr) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    return buf;
}

}  // namespace

std::u16string class_id_text(const CLSID& id) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                  id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    // The text has 38 characters: 32 hexadecimal digits, four hyphens and two braces. The array's
    // terminating null is left out.
    return std::u16string(buf, buf + 38);
}

std::u16string registered_server(const CLSID& id) {
    std::u16string key_path = u"CLSID\\" + class_id_text(id) + u"\\InprocServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    WCHAR value[MAX_PATH + 1] = {};
    DWORD type = 0;
    // One character is held back from the size, so the zeroed array stays terminated even if the
    // stored value has no null of its own. A longer value makes the query fail, and the server
    // counts as not registered.
    DWORD size = sizeof(value) - sizeof(WCHAR);
    LONG status =
        RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return {};
    // The size is in bytes and usually includes the stored null, which the loop below strips so
    // that it does not become part of the path.
    std::u16string path(value, std::min<std::size_t>(size / sizeof(WCHAR), MAX_PATH));
    while (!path.empty() && path.back() == 0)
        path.pop_back();
    return path;
}

InputPanelHost::InputPanelHost(const DeviceLook& look, PanelListener listener)
    : look_(look),
      listener_(std::move(listener)),
      callback_([this](const IMINFO& info) { return set_im_info(info); }) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = panel_proc;
    wc.lpszClassName = kPanelClass;
    RegisterClassW(&wc);
}

InputPanelHost::~InputPanelHost() {
    unload();
    UnregisterClassW(kPanelClass, nullptr);
}

// Unloading does not touch error_, so the reason outlives the clean-up. Every failure in load ends
// here, however far it got, because unload releases only what is set.
bool InputPanelHost::fail(std::string message) {
    error_ = std::move(message);
    unload();
    return false;
}

bool InputPanelHost::load(const CLSID& id) {
    // A second load replaces the running input method; the old one is taken down completely first.
    unload();
    error_.clear();
    std::u16string server = registered_server(id);
    if (server.empty())
        return fail("no InprocServer32 registered for " + narrow(class_id_text(id)));
    library_ = LoadLibraryW(server.c_str());
    if (library_ == nullptr)
        return fail("cannot load " + narrow(server));
    auto get_class_object =
        reinterpret_cast<GetClassObjectProc>(GetProcAddressA(library_, "DllGetClassObject"));
    if (get_class_object == nullptr)
        return fail(narrow(server) + " has no DllGetClassObject");
    IClassFactory* factory = nullptr;
    HRESULT hr = get_class_object(id, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr) || factory == nullptr)
        return fail("DllGetClassObject failed: " + hresult_text(hr));
    hr = factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method_));
    factory->Release();
    if (FAILED(hr) || method_ == nullptr) {
        // A failed call may leave something in the pointer; unload would call Release on it if it
        // were not cleared.
        method_ = nullptr;
        return fail("CreateInstance failed: " + hresult_text(hr));
    }

    // An input method of another maker need not describe itself.
    if (FAILED(method_->QueryInterface(IID_IKeyboardDescription,
                                       reinterpret_cast<void**>(&description_))))
        description_ = nullptr;
    // From here on the input method may call back, even before the panel exists. place then only
    // stores the rectangle, and send_sip_info does nothing until selected_ is set.
    method_->RegisterCallback(&callback_);
    IMINFO info{};
    info.cbSize = sizeof info;
    method_->GetInfo(&info);
    RECT wanted = info.rcSipRect;
    // Created hidden and one pixel large; place gives it the size that was asked for. `this`
    // travels to panel_proc in the creation parameters.
    panel_ =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPanelClass, u"SIP",
                        WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1, 1, nullptr, nullptr, nullptr, this);
    place(wanted);
    hr = method_->Select(panel_);
    if (FAILED(hr))
        return fail("Select failed: " + hresult_text(hr));
    // Set after Select has succeeded, so that unload calls Deselect only for a method that was
    // selected, and before send_sip_info, which would return at once without it.
    selected_ = true;
    send_sip_info();
    return true;
}

// Takes down what load built, in reverse: the input method leaves its panel while the window still
// exists, and the library goes last because the method's code lives in it. Fields are cleared
// along the way, so a second call does nothing.
void InputPanelHost::unload() {
    if (description_ != nullptr) {
        description_->Release();
        description_ = nullptr;
    }
    if (method_ != nullptr) {
        if (shown_)
            method_->Hiding();
        if (selected_)
            method_->Deselect();
        method_->Release();
        method_ = nullptr;
    }
    selected_ = false;
    shown_ = false;
    if (panel_ != nullptr) {
        // Withdrawn while the handle is still valid, so the device does not keep a destroyed
        // window as its panel.
        device::InputPanel::withdraw(panel_);
        DestroyWindow(panel_);
        panel_ = nullptr;
    }
    if (library_ != nullptr) {
        auto can_unload =
            reinterpret_cast<CanUnloadNowProc>(GetProcAddressA(library_, "DllCanUnloadNow"));
        // A library that still has live objects stays loaded: their code
        // must not go away under them.
        library_freed_ = can_unload == nullptr || can_unload() == S_OK;
        if (library_freed_)
            FreeLibrary(library_);
        library_ = nullptr;
    }
}

// The rectangle an input method asks for, kept on the screen.
void InputPanelHost::place(const RECT& wanted) {
    // The left and top edges are clamped first because they are the lower bounds for the right and
    // bottom ones. On a screen 240 wide, 200 to 300 becomes 200 to 240, and 250 to 300 shrinks to
    // an empty strip at 240.
    RECT r = wanted;
    r.left = std::clamp(r.left, LONG{0}, static_cast<LONG>(look_.screen_width));
    r.right = std::clamp(r.right, r.left, static_cast<LONG>(look_.screen_width));
    r.top = std::clamp(r.top, LONG{0}, static_cast<LONG>(look_.screen_height));
    r.bottom = std::clamp(r.bottom, r.top, static_cast<LONG>(look_.screen_height));
    rect_ = r;
    if (panel_ != nullptr)
        MoveWindow(panel_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// Tells the input method the panel's state, then the device and the listener. ReceiveSipInfo may
// lead back here through SetImInfo; sip_info_depth_ detects that, and the inner call leaves only a
// mark for the outer loop.
void InputPanelHost::send_sip_info() {
    if (method_ == nullptr || !selected_)
        return;
    if (sip_info_depth_ > 0) {
        // The input method answered with SetImInfo, which moved the panel:
        // it hears of the new place once its own call has returned.
        sip_info_again_ = true;
        return;
    }
    // An input method that keeps asking for another place is told a few
    // times, not for ever.
    for (int round = 0; round < 3; ++round) {
        sip_info_again_ = false;
        ++sip_info_depth_;
        // Built afresh in every round, since the answer to the previous one may have moved the
        // panel.
        SIPINFO info = device::InputPanel::info_for(state());
        method_->ReceiveSipInfo(&info);
        --sip_info_depth_;
        if (!sip_info_again_)
            break;
    }
    notify();
}

device::InputPanelState InputPanelHost::state() const {
    return {shown_, rect_};
}

void InputPanelHost::notify() {
    // The device hears first, so whoever the listener tells finds the
    // panel where it now is.
    if (panel_ != nullptr)
        device::InputPanel::publish(panel_, state());
    if (listener_)
        listener_(rect_, shown_);
}

HRESULT InputPanelHost::set_im_info(const IMINFO& info) {
    place(info.rcSipRect);
    // show reports the new place itself, so this path can return at once. A record without SIPF_ON
    // does not hide the panel.
    if ((info.fdwFlags & SIPF_ON) != 0 && !shown_) {
        show();
        return S_OK;
    }
    send_sip_info();
    // send_sip_info returns without notifying when it is nested or no method is selected yet; the
    // new rectangle must still reach the device and the listener.
    notify();
    return S_OK;
}

void InputPanelHost::show() {
    if (method_ == nullptr || shown_)
        return;
    // Set before Showing, so that a SetImInfo with SIPF_ON from within that call does not enter
    // show again.
    shown_ = true;
    method_->Showing();
    ShowWindow(panel_, SW_SHOWNOACTIVATE);
    send_sip_info();
}

void InputPanelHost::hide() {
    if (method_ == nullptr || !shown_)
        return;
    // The flag is still set during Hiding, for the same reason: a SetImInfo with SIPF_ON from
    // there does not bring the panel back.
    method_->Hiding();
    shown_ = false;
    ShowWindow(panel_, SW_HIDE);
    send_sip_info();
}

HRESULT InputPanelHost::options() {
    if (method_ == nullptr)
        return E_FAIL;
    return method_->UserOptionsDlg(panel_);
}

LRESULT CALLBACK InputPanelHost::panel_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        // Stored at WM_CREATE, so messages that come earlier find a null pointer.
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (msg == device::kInputPanelRequest) {
        // SPI_SETSIPINFO of any process of the device.
        auto* self = reinterpret_cast<InputPanelHost*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
        // During creation the window knows its host, but panel_ does not hold the handle yet; a
        // request at that point is refused with 0.
        if (self == nullptr || self->panel_ != hwnd)
            return 0;
        wp != 0 ? self->show() : self->hide();
        return 1;
    }
    if (msg == WM_PAINT) {
        // The keyboard covers the panel; paint what it leaves uncovered.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        fill_rect(dc, ps.rcPaint, RGB(64, 64, 64));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tess::emulator
