#include "common/scheduler/CActiveScheduler.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <vector>

#include "common/log/Gluck.h"
#include "common/scheduler/ActiveTimer.h"
#include "common/scheduler/CActive.h"

namespace tess {

namespace {

std::atomic<CActiveScheduler*> g_current{nullptr};

// Nothing is armed for timers this far ahead; they are looked at again
// whenever another timer starts or stops, or the window timer fires.
constexpr int32_t kNoTimer = 10000000;
constexpr UINT_PTR kWindowTimer = 1;

LRESULT CALLBACK scheduler_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* scheduler = reinterpret_cast<CActiveScheduler*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (scheduler != nullptr) {
        if (msg == CActiveScheduler::kProcessMessage) {
            scheduler->process_actives();
        } else if (msg == WM_TIMER) {
            scheduler->check_timers();
        }
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

struct CActiveScheduler::Impl {
    CRITICAL_SECTION lock;
    LONG active_counter = 0;
    std::deque<CActive*> ready;        // guarded by lock
    std::vector<ActiveTimer*> timers;  // owning thread only, in start order
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
};

std::u16string CActiveScheduler::decimal(long long value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

CActiveScheduler::CActiveScheduler(HINSTANCE instance) : impl_(std::make_unique<Impl>()) {
    InitializeCriticalSection(&impl_->lock);
    WNDCLASSW wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = scheduler_proc;
    wc.hInstance = instance;
    wc.lpszClassName = u"CActive";
    RegisterClassW(&wc);  // already registered by an earlier scheduler: that is fine
    impl_->instance = instance;
    impl_->window = CreateWindowExW(0, u"CActive", u"CActive", WS_POPUP, CW_USEDEFAULT, 0,
                                    CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(impl_->window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    g_current = this;
}

CActiveScheduler::~CActiveScheduler() {
    LONG count = InterlockedCompareExchange(&impl_->active_counter, 0, 0);
    if (count != 0) {
        gluck(u"Some active objects still live while scheduler is terminating active_counter=" +
                  decimal(count),
              u"");
    }
    SetWindowLongPtrW(impl_->window, GWL_USERDATA, 0);
    DestroyWindow(impl_->window);
    // The class names this module's procedure: a library that is unloaded
    // and loaded again must not find it still registered. While another
    // scheduler's window uses it, the class stays.
    UnregisterClassW(u"CActive", impl_->instance);
    DeleteCriticalSection(&impl_->lock);
    CActiveScheduler* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

CActiveScheduler& CActiveScheduler::current() {
    CActiveScheduler* scheduler = g_current;
    if (scheduler == nullptr) {
        gluck(u"No active scheduler", u"CActiveScheduler::current()");
    }
    return *scheduler;
}

HWND CActiveScheduler::window() const {
    return impl_->window;
}

void CActiveScheduler::set_active(CActive& object) {
    if (object.active_) {
        gluck(u"Object " + decimal(object.id_) + u" is already active",
              u"CActiveScheduler::set_active()");
    }
    object.active_ = true;
    InterlockedIncrement(&impl_->active_counter);
}

void CActiveScheduler::notify(CActive& object) {
    if (!object.active_) {
        gluck(u"Active object " + decimal(object.id_) + u" is not active",
              u"CActiveScheduler::notify()");
    }
    EnterCriticalSection(&impl_->lock);
    impl_->ready.push_back(&object);
    PostMessageW(impl_->window, kProcessMessage, 0, 0);
    LeaveCriticalSection(&impl_->lock);
}

void CActiveScheduler::process_actives() {
    for (;;) {
        EnterCriticalSection(&impl_->lock);
        if (impl_->ready.empty()) {
            LeaveCriticalSection(&impl_->lock);
            return;
        }
        CActive* object = impl_->ready.front();
        impl_->ready.pop_front();
        LeaveCriticalSection(&impl_->lock);
        if (!object->active_) {
            gluck(u"Active object " + decimal(object->id_) + u" is not marked active",
                  u"CActiveScheduler::process_actives()");
        }
        object->active_ = false;
        InterlockedDecrement(&impl_->active_counter);
        object->run();
    }
}

void CActiveScheduler::cancel(CActive& object) {
    object.do_cancel();
    bool took_message = false;
    for (;;) {
        EnterCriticalSection(&impl_->lock);
        auto it = std::find(impl_->ready.begin(), impl_->ready.end(), &object);
        if (it != impl_->ready.end()) {
            impl_->ready.erase(it);
            object.active_ = false;
            InterlockedDecrement(&impl_->active_counter);
            LeaveCriticalSection(&impl_->lock);
            break;
        }
        LeaveCriticalSection(&impl_->lock);
        // Wait for the next completion announced to the hidden window.
        MSG msg;
        BOOL got = GetMessageW(&msg, impl_->window, kProcessMessage, kProcessMessage);
        if (got == 0) {
            // The message loop is ending: the object is left as it is. The
            // quit request goes back so the loop that waits for it ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        took_message = true;
    }
    if (took_message) {
        // The objects still queued are run by the message taken here.
        PostMessageW(impl_->window, kProcessMessage, 0, 0);
    }
}

void CActiveScheduler::add_timer(ActiveTimer& timer) {
    impl_->timers.push_back(&timer);
}

void CActiveScheduler::check_timers() {
    KillTimer(impl_->window, kWindowTimer);
    DWORD now = GetTickCount();
    int32_t shortest = kNoTimer;
    std::vector<ActiveTimer*>& timers = impl_->timers;
    for (size_t i = 0; i < timers.size();) {
        ActiveTimer* timer = timers[i];
        auto remaining = static_cast<int32_t>(timer->due() - now);
        if (remaining < 1) {
            notify(*timer);
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            shortest = std::min(shortest, remaining);
            ++i;
        }
    }
    if (shortest != kNoTimer) {
        SetTimer(impl_->window, kWindowTimer, static_cast<UINT>(shortest), nullptr);
    }
}

}  // namespace tess
