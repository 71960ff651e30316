// An active object: something that waits for an event and whose work must
// then run on the thread that owns the scheduler's window, one object at a
// time and never nested inside another object's work. The scheduler
// (CActiveScheduler) queues completed objects and runs them from its hidden
// window's messages.
#pragma once

#include <atomic>
#include <cstdint>

namespace tess {

class CActive {
  public:
    CActive();
    // Ends the process with a fatal report when the object is still active:
    // an owner cancels first.
    virtual ~CActive();
    CActive(const CActive&) = delete;
    CActive& operator=(const CActive&) = delete;

    // The object's work, called by the scheduler on its thread.
    virtual void run() = 0;
    // Makes a pending object complete soon, so that a cancel need not wait.
    virtual void do_cancel() = 0;

    bool is_active() const { return active_; }
    // Withdraws the object when it is active; otherwise nothing.
    void cancel();
    uint32_t id() const { return id_; }

  private:
    friend class CActiveScheduler;
    // Read by notify on any thread, so kept atomic.
    std::atomic<bool> active_{false};
    uint32_t id_;
};

}  // namespace tess
