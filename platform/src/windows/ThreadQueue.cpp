/*
 * Gives a thread its message queue on first use and keeps a process-wide table that finds queues
 * by number. Posts, sends, new timers and the quit flag change a queue under its lock, bump its
 * generation and signal its condition variable. A reader takes generation() first, then looks for
 * work, and calls wait() with that number only if it found none. A sent message passes through
 * send() and take_sent(), and complete() carries the result back to its sender.
 */
#include "ThreadQueue.h"

#include <atomic>
#include <chrono>
#include <map>

#include "Clock.h"

namespace tess::platform {

namespace {

struct Threads {
    std::mutex mutex;
    // Weak references, so the table does not keep an ended thread's queue alive; the owning one is
    // in the thread's Holder.
    std::map<uint32_t, std::weak_ptr<ThreadQueue>> by_id;
    std::atomic<uint32_t> next{1};
};

Threads& threads() {
    // Never deleted, so ~Holder can still lock the table when a thread ends during static
    // destruction.
    static Threads* t = new Threads;
    return *t;
}

// Ends the queue with its thread, so posts to it fail from then on.
struct Holder {
    std::shared_ptr<ThreadQueue> queue;
    ~Holder() {
        if (queue) {
            queue->end_thread();
            Threads& t = threads();
            std::lock_guard lock(t.mutex);
            t.by_id.erase(queue->id());
        }
    }
};

// The smallest allowed elapse; a zero elapse would make a timer that is
// always due and starve everything behind it.
constexpr UINT kMinimumElapse = 1;

}  // namespace

std::shared_ptr<ThreadQueue> ThreadQueue::current() {
    thread_local Holder holder;
    if (!holder.queue) {
        auto queue = std::make_shared<ThreadQueue>();
        Threads& t = threads();
        queue->id_ = t.next++;
        {
            std::lock_guard lock(t.mutex);
            t.by_id[queue->id_] = queue;
        }
        holder.queue = queue;
    }
    return holder.queue;
}

std::shared_ptr<ThreadQueue> ThreadQueue::by_id(uint32_t id) {
    Threads& t = threads();
    std::lock_guard lock(t.mutex);
    auto it = t.by_id.find(id);
    return it == t.by_id.end() ? nullptr : it->second.lock();
}

void ThreadQueue::wake_all() {
    // Strong references are gathered first and woken after the table's lock is released, so no
    // queue can vanish before its turn and no queue lock nests inside the table's.
    std::vector<std::shared_ptr<ThreadQueue>> queues;
    {
        Threads& t = threads();
        std::lock_guard lock(t.mutex);
        for (auto& [id, weak] : t.by_id) {
            if (auto q = weak.lock())
                queues.push_back(std::move(q));
        }
    }
    for (auto& q : queues)
        q->wake();
}

bool ThreadQueue::post(const MSG& msg) {
    std::lock_guard lock(mutex_);
    if (!alive_) {
        return false;
    }
    posted_.push_back(msg);
    ++generation_;
    cv_.notify_all();
    return true;
}

bool ThreadQueue::post_input(const MSG& msg) {
    std::lock_guard lock(mutex_);
    if (!alive_) {
        return false;
    }
    input_.push_back(msg);
    ++generation_;
    cv_.notify_all();
    return true;
}

void ThreadQueue::post_quit(int code) {
    std::lock_guard lock(mutex_);
    // A flag, not a queued message: post_quit(1) then post_quit(2) before take_quit() leaves only
    // 2.
    quit_ = code;
    ++generation_;
    cv_.notify_all();
}

void ThreadQueue::send(const std::shared_ptr<SentMessage>& message) {
    std::lock_guard lock(mutex_);
    if (!alive_) {
        message->done = true;  // nobody will run it; the sender gets 0
        return;
    }
    sent_.push_back(message);
    ++generation_;
    cv_.notify_all();
}

void ThreadQueue::complete(const std::shared_ptr<SentMessage>& message, LRESULT result) {
    if (!message->sender) {
        message->result = result;
        message->done = true;
        return;
    }
    // is_done() reads under this same lock, so a sender that sees done also finds the result in
    // place.
    std::lock_guard lock(message->sender->mutex_);
    message->result = result;
    message->done = true;
    ++message->sender->generation_;
    message->sender->cv_.notify_all();
}

bool ThreadQueue::is_done(const SentMessage& message) {
    std::lock_guard lock(mutex_);
    return message.done;
}

void ThreadQueue::wake() {
    std::lock_guard lock(mutex_);
    // Bumped though nothing was queued, because wait() sleeps on while the counter is unchanged.
    ++generation_;
    cv_.notify_all();
}

UINT_PTR ThreadQueue::set_timer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    std::lock_guard lock(mutex_);
    if (hwnd == nullptr) {
        id = next_thread_timer_++;
    }
    elapse = std::max(elapse, kMinimumElapse);
    // The sum may wrap: at 4294967290 an elapse of 16 gives a due time of 10. Due times are
    // therefore compared by signed difference, where 10 still lies 16 ms ahead.
    uint32_t due = device::Clock::now_ms() + elapse;
    for (ThreadTimer& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            ++generation_;
            cv_.notify_all();
            return id;
        }
    }
    timers_.push_back({hwnd, id, elapse, proc, due});
    ++generation_;
    cv_.notify_all();
    return id;
}

bool ThreadQueue::kill_timer(HWND hwnd, UINT_PTR id) {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            timers_.erase(it);
            // A WM_TIMER already taken off the queue is not recalled, as on
            // the device; none is left behind in the queue since timers
            // are generated only when read.
            return true;
        }
    }
    return false;
}

std::optional<uint32_t> ThreadQueue::next_timer_due() {
    std::lock_guard lock(mutex_);
    std::optional<uint32_t> best;
    uint32_t now = device::Clock::now_ms();
    for (const ThreadTimer& t : timers_) {
        // Overdue timers give negative differences and so come first: at 1000, a due time of 990
        // counts as -10 and beats 1005, which counts as 5.
        if (!best || static_cast<int32_t>(t.due - now) < static_cast<int32_t>(*best - now)) {
            best = t.due;
        }
    }
    return best;
}

void ThreadQueue::drop_window(HWND hwnd) {
    // Messages in sent_ stay, since a sender may be waiting for their complete().
    std::lock_guard lock(mutex_);
    std::erase_if(posted_, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(input_, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(timers_, [hwnd](const ThreadTimer& t) { return t.hwnd == hwnd; });
}

std::shared_ptr<SentMessage> ThreadQueue::take_sent() {
    std::lock_guard lock(mutex_);
    if (sent_.empty()) {
        return nullptr;
    }
    // Oldest first. The caller must now complete() it, as end_thread() answers only what is still
    // in sent_.
    auto message = sent_.front();
    sent_.pop_front();
    return message;
}

std::optional<int> ThreadQueue::take_quit(bool remove) {
    std::lock_guard lock(mutex_);
    std::optional<int> code = quit_;
    if (remove) {
        quit_.reset();
    }
    return code;
}

uint64_t ThreadQueue::generation() {
    std::lock_guard lock(mutex_);
    return generation_;
}

void ThreadQueue::wait(uint64_t seen, std::optional<uint32_t> timeout_ms) {
    std::unique_lock lock(mutex_);
    auto moved = [&] { return generation_ != seen; };
    if (timeout_ms) {
        cv_.wait_for(lock, std::chrono::milliseconds(*timeout_ms), moved);
    } else {
        cv_.wait(lock, moved);
    }
}

void ThreadQueue::end_thread() {
    // Completed only after this queue's lock is released: complete() locks the sender's queue,
    // which could be this one, or one whose thread is ending at the same moment and wants this
    // lock.
    std::deque<std::shared_ptr<SentMessage>> orphans;
    {
        std::lock_guard lock(mutex_);
        alive_ = false;
        orphans.swap(sent_);
        posted_.clear();
        input_.clear();
        timers_.clear();
    }
    for (auto& m : orphans) {
        complete(m, 0);
    }
}

bool ThreadQueue::alive() {
    std::lock_guard lock(mutex_);
    return alive_;
}

}  // namespace tess::platform
