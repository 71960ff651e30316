/*
 * Keeps the process to one Application through g_application and looks for a running instance
 * among the top-level windows. show_running_instance takes the mutex and starts EnumWindows, which
 * calls enum_proc for a window at a time; enum_proc passes it to visit, and visit answers through
 * found_. Once taken, the mutex stays held after the call, whatever was found, until release_mutex
 * or the destructor.
 */
#include "skin/application/Application.h"

#include "common/log/Gluck.h"
#include "common/log/Log.h"

namespace tess {

namespace {

Application* g_application = nullptr;

const char16_t* kClassPrefix = u"ZorurarClass_";
// A class name this long or longer does not fit the class-name buffers.
constexpr size_t kClassNameLimit = 39;
// What the running instance receives from a start without arguments.
const char16_t* kEmptyCommandLine = u"%CommandLineEmpty%";
// The class of the platform's dialog boxes.
const char16_t* kDialogClass = u"#32770";

}  // namespace

Application::Application(HINSTANCE instance) : instance_(instance), class_name_(kClassPrefix) {
    CoInitializeEx(nullptr, 0);
    if (g_application != nullptr) {
        gluck(u"instance != 0", u"Application::Application");
    }
    g_application = this;
    scheduler_ = std::make_unique<CActiveScheduler>(instance);
}

Application::~Application() {
    // The scheduler goes first, while COM is still initialised and current() still returns this
    // object.
    scheduler_.reset();
    release_mutex();
    g_application = nullptr;
    CoUninitialize();
}

Application* Application::current() {
    return g_application;
}

void Application::release_mutex() {
    if (mutex_ != nullptr) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
}

bool Application::show_running_instance(const std::u16string& command_line,
                                        const std::u16string& application_name) {
    get_log()
        .write(u"Application::show_running_instance_open_bracket cmd_line=")
        .write(command_line)
        .write(u"\n");
    application_name_ = application_name;
    class_name_ = kClassPrefix + application_name;
    // The prefix has 13 characters, so a name of 25 makes 38 and passes, while a name of 26 makes
    // 39 and ends the process.
    if (class_name_.size() >= kClassNameLimit) {
        gluck(u"Application name is too long. Sorry.", u"Application::Application");
    }
    mutex_ = CreateMutexW(nullptr, FALSE, class_name_.c_str());
    if (mutex_ == nullptr) {
        get_log().write(u"Application::show_running_instance_open_bracket mutex==0\n");
        return false;
    }
    // Held until release_mutex: two starts at the same moment check one
    // after the other.
    WaitForSingleObject(mutex_, INFINITE);
    command_line_ = command_line;
    found_ = false;
    get_log().write(u"Hren 1\n");
    EnumWindows(&Application::enum_proc, reinterpret_cast<LPARAM>(this));
    get_log().write(u"Hren 2 found=").write(found_ ? 1 : 0).write(u"\n");
    return found_;
}

BOOL CALLBACK Application::enum_proc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<Application*>(self)->visit(hwnd);
}

BOOL Application::visit(HWND hwnd) {
    // For an owned popup GetParent returns the owner, so form windows owned by the main window are
    // passed over and the main window gets the text.
    if (GetParent(hwnd) != nullptr) {
        return TRUE;
    }
    // A longer class name of another program is cut to 39 characters, which cannot equal
    // class_name_ with its 38 at most.
    WCHAR cls[kClassNameLimit + 1] = {};
    GetClassNameW(hwnd, cls, static_cast<int>(kClassNameLimit + 1));
    if (class_name_ == cls) {
        get_log()
            .write(u"Application::EnumProc window found hwnd=")
            .write(reinterpret_cast<uintptr_t>(hwnd))
            .write(u" 1\n");
        found_ = true;
        const std::u16string& text = command_line_.empty() ? kEmptyCommandLine : command_line_;
        COPYDATASTRUCT cds{};
        cds.dwData = 0;
        // Counts bytes without a terminating zero: "-lang de" has 8 characters and gives 16.
        cds.cbData = static_cast<DWORD>(text.size() * sizeof(char16_t));
        cds.lpData = const_cast<char16_t*>(text.data());
        // Must be sent, not posted: the call returns after the receiver has handled the message,
        // so the text stays valid for as long as it is read.
        SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        get_log().write(u"Application::EnumProc window found 2\n");
        return FALSE;
    }
    if (std::u16string_view(cls) == kDialogClass) {
        WCHAR title[MAX_PATH + 1] = {};
        GetWindowTextW(hwnd, title, MAX_PATH + 1);
        if (application_name_ == title) {
            get_log().write(u"Application::EnumProc window found 2\n");
            found_ = true;
            SetForegroundWindow(hwnd);
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace tess
