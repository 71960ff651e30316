// The process's scheduler of active objects (owned by the Application).
// It is driven by window messages: a hidden window of class "CActive"
// belongs to the thread that constructed the scheduler; a completed object
// is queued and announced with a posted WM_USER + 5, so its work runs when
// that thread's ordinary message loop dispatches the message. All running
// timers share the hidden window's one window timer, armed for the nearest
// due time.
//
// notify may be called from any thread; everything else belongs to the
// owning thread. Misuse ends the process with a fatal report.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace tess {

class CActive;
class ActiveTimer;

class CActiveScheduler {
  public:
    // The message that runs the queued objects.
    static constexpr UINT kProcessMessage = WM_USER + 5;

    explicit CActiveScheduler(HINSTANCE instance);
    // Ends the process with a fatal report while objects are still active.
    virtual ~CActiveScheduler();
    CActiveScheduler(const CActiveScheduler&) = delete;
    CActiveScheduler& operator=(const CActiveScheduler&) = delete;

    // The process's scheduler; a fatal report when there is none.
    static CActiveScheduler& current();

    void set_active(CActive& object);
    void notify(CActive& object);
    void cancel(CActive& object);
    void process_actives();
    void check_timers();

    // Appends a started timer to the running list (owning thread).
    void add_timer(ActiveTimer& timer);
    HWND window() const;

    // Numbers in the reports are written in decimal.
    static std::u16string decimal(long long value);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tess
