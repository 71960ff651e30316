/*
 * Connects the host's calls to the one keyboard by way of the process-wide ServerState.
 * Construction loads the layout and the skin and, when the skin loads, publishes pointers to the
 * object's own members there; destruction withdraws them. GetInfo builds the icon lists on demand,
 * Select makes the windows, ReceiveSipInfo fits them to the panel and may ask the host for another
 * size, and Deselect takes down both windows and lists, so a later GetInfo and Select start over.
 * The description calls read the same keyboard through a temporary KeyboardDescriber.
 */
#include "input_method/lenspanel/MyIInputMethod.h"

#include <algorithm>

#include "common/fonts/ScreenScale.h"
#include "common/log/Log.h"
#include "common/paths/ExpandPath.h"
#include "input_method/KeyboardDescriber.h"
#include "input_method/PanelPlace.h"
#include "input_method/lenspanel/KeyboardWindows.h"
#include "input_method/lenspanel/ServerState.h"
#include "resources/layouts/LayoutChoice.h"

namespace tess::lenspanel {

namespace {

const char16_t* kSkinFile = u"good_skin.xml";
const char16_t* kSettingsProgram = u"%program_files%/OLMO/Tessarine/panelconf.exe";
// The bitmap resources of the panel's icons.
constexpr int kWideIcon = 504;
constexpr int kNarrowIcon = 505;
// The grey behind the icons; ImageList_AddMasked makes pixels of exactly this colour the
// transparent part.
const COLORREF kIconMask = RGB(192, 192, 192);
// What the host's record measures on the device; the host reads no field
// by it.
constexpr DWORD kImInfoSize = 40;

void message(const char16_t* text) {
    MessageBoxW(nullptr, text, nullptr, MB_OK);
}

// Adds one bitmap resource to the list. The list keeps its own copy, so the bitmap is deleted here
// at once; a resource that cannot be loaded leaves the list as it was.
void addIcon(HIMAGELIST list, HINSTANCE instance, int id) {
    HBITMAP bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(id));
    if (bitmap == nullptr) {
        return;
    }
    ImageList_AddMasked(list, bitmap, kIconMask);
    DeleteObject(bitmap);
}

}  // namespace

MyIInputMethod::MyIInputMethod(HINSTANCE module, IUnknown* outer)
    : controlling(outer != nullptr ? outer : static_cast<IInputMethod*>(this)), instance(module) {
    ServerState& s = server();
    // Counted before anything can fail, since the destructor takes one off whether or not the skin
    // loaded.
    ++s.live_objects;
    layout_loaded = layout.Init(choose_first_layout());
    skin_loaded = skin.Init(kSkinFile);
    if (!skin_loaded) {
        message(u"Failed to read skin xml\n");
        // The object lives on without publishing its members; Select then refuses because
        // skin_loaded is false.
        return;
    }
    s.skin = &skin;
    s.layout = &layout;
    s.keyboard = &keyboard;
    const SkinPoint size = skin.keyboard_size();
    s.kb_w = size.x;
    s.kb_h = size.y;
}

MyIInputMethod::~MyIInputMethod() {
    ServerState& s = server();
    --s.live_objects;
    // Another object may have published its own members since; its pointers must survive the end
    // of this one.
    if (s.keyboard == &keyboard) {
        s.skin = nullptr;
        s.layout = nullptr;
        s.keyboard = nullptr;
    }
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::QueryInterface(REFIID riid, void** out) {
    get_log().write(u"MyIInputMethod::QueryInterface :\n");
    if (out == nullptr) {
        return E_POINTER;
    }
    // IUnknown is answered with the IInputMethod pointer, so repeated queries give the same
    // identity, as COM requires.
    if (riid == IID_IUnknown || riid == IID_IInputMethod) {
        *out = static_cast<IInputMethod*>(this);
        AddRef();
        return S_OK;
    }
    // The second interface has its own place inside the object, so this cast gives a different
    // address from the one above.
    if (riid == IID_IKeyboardDescription) {
        *out = static_cast<IKeyboardDescription*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MyIInputMethod::AddRef() {
    get_log().write(u"MyIInputMethod::AddRef :\n");
    return ++references;
}

ULONG STDMETHODCALLTYPE MyIInputMethod::Release() {
    get_log().write(u"MyIInputMethod::Release :\n");
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --references;
    if (left == 0) {
        delete this;
        return 0;
    }
    return left;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::Select(HWND panel) {
    if (!(skin_loaded && layout_loaded)) {
        message(u"Initialization Fails");
        get_log().write(u"(MyIInputMethod::Select fails)\n");
        return E_FAIL;
    }
    keyboard_window = createKeyboardWindow(panel);
    lens_window = server().lens_window;
    if (!IsWindow(keyboard_window)) {
        get_log().write(u"(MyIInputMethod::Select fails)\n");
        message(u"cannot create window");
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::Deselect() {
    get_log().write(u"MyIInputMethod::deselect:\n");
    ServerState& s = server();
    // The handles GetInfo gave to the host end here; null makes the next GetInfo build new lists.
    if (s.wide_images != nullptr) {
        ImageList_Destroy(s.wide_images);
        s.wide_images = nullptr;
    }
    if (s.narrow_images != nullptr) {
        ImageList_Destroy(s.narrow_images);
        s.narrow_images = nullptr;
    }
    destroyKeyboardWindows(lens_window, keyboard_window);
    lens_window = nullptr;
    keyboard_window = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::Showing() {
    get_log().write(u"MyIInputMethod::Showing :\n");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::Hiding() {
    get_log().write(u"MyIInputMethod::Hiding:\n");
    return S_OK;
}

void MyIInputMethod::createImageLists() {
    ServerState& s = server();
    s.wide_images = ImageList_Create(32, 16, ILC_COLOR, 1, 1);
    s.narrow_images = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
    addIcon(s.wide_images, instance, kWideIcon);
    addIcon(s.narrow_images, instance, kNarrowIcon);
}

RECT MyIInputMethod::panelRect() const {
    const ServerState& s = server();
    // A 240 x 320 screen with a 26-pixel bar and a 240 x 80 keyboard gives left 0, top 214, right
    // 240, bottom 294.
    return input_method::panelRect({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                   screen_scale_factor(), {s.kb_w, s.kb_h});
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::GetInfo(IMINFO* info) {
    get_log().write(u"MyIInputMethod::Getinfo:\n");
    ServerState& s = server();
    // The wide list stands for both, as the two are created and destroyed together.
    if (s.wide_images == nullptr) {
        createImageLists();
    }
    if (info == nullptr) {
        return E_POINTER;
    }
    info->hImageNarrow = s.narrow_images;
    info->hImageWide = s.wide_images;
    info->iNarrow = 0;
    info->iWide = 0;
    info->fdwFlags = SIPF_DOCKED;
    info->rcSipRect = panelRect();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::ReceiveSipInfo(SIPINFO*) {
    get_log().write(u"MyIInputMethod::ReceiveSipInfo :\n");
    ServerState& s = server();
    RECT client{};
    GetClientRect(GetParent(keyboard_window), &client);
    MoveWindow(keyboard_window, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
    const RECT lens = keyboard.lensPosition();
    MoveWindow(lens_window, lens.left, lens.top, lens.right - lens.left, lens.bottom - lens.top,
               TRUE);
    // The height alone is compared. With a keyboard 80 high, a panel of 100 sends the request and
    // one of 80 does not, so the exchange ends once the host complies.
    if (client.bottom - client.top != s.kb_h && s.callback != nullptr) {
        IMINFO wanted{};
        wanted.cbSize = kImInfoSize;
        wanted.hImageNarrow = s.narrow_images;
        wanted.hImageWide = s.wide_images;
        wanted.iNarrow = 0;
        wanted.iWide = 0;
        wanted.fdwFlags = SIPF_ON | SIPF_DOCKED;
        wanted.rcSipRect = panelRect();
        s.callback->SetImInfo(&wanted);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::RegisterCallback(IIMCallback* callback) {
    get_log().write(u"MyIInputMethod::RegisterCallback :\n");
    // Stored without AddRef, so the host must keep the callback alive for as long as it is
    // registered.
    server().callback = callback;
    keyboard.setCallback(callback);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::GetImData(DWORD, void*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::SetImData(DWORD, void*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::UserOptionsDlg(HWND) {
    get_log().write(u"MyIInputMethod::UserOptionsDlg \n");
    // Both strings must outlive the ShellExecuteExW call, since the structure below holds bare
    // pointers into them.
    const std::u16string file = expand_path(kSettingsProgram);
    const std::u16string parameters;
    get_log().write(u"execute_file(").write(file).write(u"} {").write(parameters).write(u")\n");
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.fMask = 0;
    run.hwnd = nullptr;
    run.lpVerb = u"open";
    run.lpFile = file.c_str();
    run.lpParameters = parameters.c_str();
    run.lpDirectory = nullptr;
    run.nShow = SW_SHOWNORMAL;
    // Whether the program started is not the keyboard's concern.
    ShellExecuteExW(&run);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::GetState(KeyboardStateInfo* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    *state = input_method::KeyboardDescriber(keyboard).state();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::GetKey(UINT index, KeyboardKeyInfo* key) {
    if (key == nullptr) {
        return E_POINTER;
    }
    // Empty when the describer has no such key, which becomes E_INVALIDARG with the caller's
    // structure untouched.
    const auto info = input_method::KeyboardDescriber(keyboard).key(index);
    if (!info) {
        return E_INVALIDARG;
    }
    *key = *info;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE MyIInputMethod::GetKeyWith(UINT index, BOOL shift, UINT extra_page,
                                                     KeyboardKeyInfo* key) {
    if (key == nullptr) {
        return E_POINTER;
    }
    // Starts from the modes in force and changes a copy, so the question leaves the keyboard's own
    // modes alone.
    input_method::KeyboardModes as = keyboard.currentModes();
    as.shift_on = shift != FALSE;
    // With the lock left on, a question with shift FALSE would still carry a locked shift.
    as.shift_locked = false;
    // A page past the last is refused by the describer; so is one beyond int.
    as.extra_page = static_cast<int>(std::min<UINT>(extra_page, 0x7FFFFFFF));
    const auto info = input_method::KeyboardDescriber(keyboard).key(index, as);
    if (!info) {
        return E_INVALIDARG;
    }
    *key = *info;
    return S_OK;
}

}  // namespace tess::lenspanel
