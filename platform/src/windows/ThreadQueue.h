// The message queue of one thread: posted messages, messages sent by other
// threads (and by other processes, through the listener), the quit flag and
// the thread's timers. Windows belong to the queue of the thread that
// created them; focus, activation and capture are kept per queue as on the
// device.
//
// Waiting: every change that could give the thread something to do bumps a
// generation counter under the queue's lock, so a thread that checked
// everything (including painting, which lives with the windows) and found
// nothing waits only while the counter is unchanged.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tess::platform {

class ThreadQueue;

// A message sent across threads: the target thread runs it and hands back
// the result; the sender waits (and runs what is sent to it meanwhile).
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
};

struct ThreadTimer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    uint32_t due = 0;
};

class ThreadQueue {
  public:
    // The calling thread's queue, made on first use.
    static std::shared_ptr<ThreadQueue> current();
    // The queue of a thread by its number, if that thread still runs.
    static std::shared_ptr<ThreadQueue> by_id(uint32_t id);
    // Wakes every thread of the process, to look at its timers again after
    // the device's clock moved.
    static void wake_all();

    uint32_t id() const { return id_; }

    bool post(const MSG& msg);
    // Input (keys, pen) waits behind posted messages, so a WM_CHAR made by
    // TranslateMessage comes before the next key.
    bool post_input(const MSG& msg);
    void post_quit(int code);
    void send(const std::shared_ptr<SentMessage>& message);
    // Marks a sent message done and wakes its sender.
    static void complete(const std::shared_ptr<SentMessage>& message, LRESULT result);
    void wake();
    // Whether a message this thread sent is done (read under this queue's lock).
    bool is_done(const SentMessage& message);

    UINT_PTR set_timer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool kill_timer(HWND hwnd, UINT_PTR id);
    std::optional<uint32_t> next_timer_due();
    // The earliest due time among the timers whose WM_TIMER `matches`.
    template <class Match>
    std::optional<uint32_t> next_timer_due(Match matches);
    // Forgets the posted messages and timers of a window that is gone.
    void drop_window(HWND hwnd);

    // Queue access for the retrieval loop. `matches` decides the filter.
    template <class Match>
    std::optional<MSG> take_posted(Match matches, bool remove) {
        return take_from(posted_, matches, remove);
    }
    template <class Match>
    std::optional<MSG> take_input(Match matches, bool remove) {
        return take_from(input_, matches, remove);
    }
    std::shared_ptr<SentMessage> take_sent();
    std::optional<int> take_quit(bool remove);
    // The first due timer that `matches`; with `remove` it is rearmed.
    template <class Match>
    std::optional<MSG> take_timer(Match matches, bool remove, uint32_t now);

    uint64_t generation();
    // Waits until the generation moves past `seen` or `timeout_ms` passes
    // (real milliseconds; nullopt waits without end).
    void wait(uint64_t seen, std::optional<uint32_t> timeout_ms);

    void end_thread();
    bool alive();

    // Focus, activation and capture of this thread; guarded by the window
    // manager's lock.
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // Windows of this thread with something to paint; guarded by the window
    // manager's lock.
    std::vector<HWND> needs_paint;
    // The message being dispatched, for GetMessageTime and GetMessagePos.
    DWORD last_time = 0;
    POINT last_pos{};

  private:
    template <class Match>
    std::optional<MSG> take_from(std::deque<MSG>& queue, Match matches, bool remove);

    std::mutex mutex_;
    std::condition_variable cv_;
    uint64_t generation_ = 0;
    uint32_t id_ = 0;
    bool alive_ = true;
    std::deque<MSG> posted_;
    std::deque<MSG> input_;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    std::optional<int> quit_;
    std::vector<ThreadTimer> timers_;
    UINT_PTR next_thread_timer_ = 1;
};

template <class Match>
std::optional<MSG> ThreadQueue::take_from(std::deque<MSG>& queue, Match matches, bool remove) {
    std::lock_guard lock(mutex_);
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (matches(*it)) {
            MSG msg = *it;
            if (remove) {
                queue.erase(it);
            }
            return msg;
        }
    }
    return std::nullopt;
}

template <class Match>
std::optional<uint32_t> ThreadQueue::next_timer_due(Match matches) {
    std::lock_guard lock(mutex_);
    std::optional<uint32_t> best;
    for (const ThreadTimer& t : timers_) {
        MSG msg{};
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        if (matches(msg) && (!best || static_cast<int32_t>(t.due - *best) < 0)) {
            best = t.due;
        }
    }
    return best;
}

template <class Match>
std::optional<MSG> ThreadQueue::take_timer(Match matches, bool remove, uint32_t now) {
    std::lock_guard lock(mutex_);
    for (ThreadTimer& t : timers_) {
        if (static_cast<int32_t>(t.due - now) > 0) {
            continue;
        }
        MSG msg{};
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        msg.wParam = t.id;
        msg.lParam = reinterpret_cast<LPARAM>(t.proc);
        msg.time = now;
        if (!matches(msg)) {
            continue;
        }
        if (remove) {
            // Elapses that were missed fold into this one message.
            t.due = now + t.elapse;
        }
        return msg;
    }
    return std::nullopt;
}

}  // namespace tess::platform
