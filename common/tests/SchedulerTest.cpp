/*
 * Drives timers and active objects through a message loop on a virtual clock, so that expiry times
 * can be compared exactly. A typical test builds a scheduler, attaches objects to it, then moves
 * the clock and dispatches messages; the callbacks run from that dispatch and leave their trace in
 * a Recorder or a run counter. Other tests post completions from foreign threads, or provoke a
 * misuse in a child process and read its report from the log. Outside the death cases the
 * scheduler is declared before its timers and objects, so it is destroyed after them; ending it
 * under a running timer is fatal.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/log/Gluck.h"
#include "Clock.h"
#include "MessagePump.h"
#include "common/scheduler/CActive.h"
#include "common/scheduler/CActiveScheduler.h"
#include "common/scheduler/Timer.h"
#include "common/tests/support/LoggingDevice.h"

using namespace tess;
using device::Clock;
using device::MessagePump;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    // Ticks start at 5000, the same number Recorder subtracts, so recorded times count from the
    // start of the test.
    SchedulerTest() { Clock::use_virtual(5000); }
    std::u16string last_log_line() { return device_.last_line(); }
    test::LoggingDevice device_{u"scheduler.exe"};
};

// Records every expiry with the tick count and whether the timer still ran.
struct Recorder : TimerListener {
    struct Call {
        Timer* timer;
        DWORD at;
        bool running;
    };
    std::vector<Call> calls;
    // Optional hook that runs after the call is recorded; a listener can restart its timer from
    // it.
    std::function<void(Timer&)> then;
    void on_timer(Timer& t) override {
        // Sampled before `then` runs, because a restart in there would make is_running() true
        // again. An expiry at tick 5070 is recorded as 70.
        calls.push_back({&t, GetTickCount() - 5000, t.is_running()});
        if (then)
            then(t);
    }
    std::vector<DWORD> times() const {
        std::vector<DWORD> out;
        for (const Call& c : calls)
            out.push_back(c.at);
        return out;
    }
};

}  // namespace

TEST_F(SchedulerTest, ZeroSecondTimerRunsAtTheNextDispatchNeverInsideStart) {
    CActiveScheduler scheduler(nullptr);
    Recorder r;
    Timer t(r);
    t.start(0);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(t.is_running());
    // The clock has not moved, so the expiry comes from the message queue alone.
    MessagePump::dispatch_pending();
    ASSERT_EQ(r.calls.size(), 1u);
    // The timer already counts as stopped when its listener is called, which is what lets a
    // listener start it again.
    EXPECT_FALSE(r.calls[0].running);
    EXPECT_FALSE(t.is_running());
}

TEST_F(SchedulerTest, TimersRunAtTheirExactTimes) {
    CActiveScheduler scheduler(nullptr);
    Recorder lens, repeat;
    Timer lens_timer(lens), repeat_timer(repeat);
    // 0.45 s to the first repeat, then every 0.15 s, as the backspace does.
    repeat.then = [](Timer& t) { t.start(0.15); };
    lens_timer.start(0.07);
    repeat_timer.start(0.45);
    // The repeats fall at 450, 600, 750 and 900; the next one, at 1050, lies beyond this advance.
    MessagePump::advance_and_dispatch(1000);
    EXPECT_EQ(lens.times(), (std::vector<DWORD>{70}));
    EXPECT_EQ(repeat.times(), (std::vector<DWORD>{450, 600, 750, 900}));
    // The timer was restarted at 900 and is still running, so it is stopped to leave only
    // lens_timer for the rounding checks.
    repeat.then = nullptr;
    repeat_timer.stop();
    // Rounded to the nearest millisecond.
    lens_timer.start(0.0004);
    // 0.4 ms rounds to 0, so the timer is due at 1000 without any advance. 1.5 ms rounds to 2,
    // which gives 1002.
    MessagePump::advance_and_dispatch(0);
    lens_timer.start(0.0015);
    MessagePump::advance_and_dispatch(5);
    EXPECT_EQ(lens.times(), (std::vector<DWORD>{70, 1000, 1002}));
}

TEST_F(SchedulerTest, RestartingARunningTimerCallsTheListenerOnceAtTheNewTime) {
    CActiveScheduler scheduler(nullptr);
    Recorder r;
    Timer t(r);
    t.start(0.5);
    MessagePump::advance_and_dispatch(300);
    t.start(0.5);
    // The restart at 300 moves the deadline from 500 to 800. The advance runs to 1300, past both,
    // so a leftover first expiry would show up as a second entry.
    MessagePump::advance_and_dispatch(1000);
    EXPECT_EQ(r.times(), (std::vector<DWORD>{800}));
}

TEST_F(SchedulerTest, StoppingADueTimerRemovesItAndTheOthersStillRun) {
    CActiveScheduler scheduler(nullptr);
    Recorder r;
    Timer a(r), b(r), c(r);
    a.start(0);
    b.start(0);
    c.start(0.01);
    Clock::advance_ms(10);  // c is due too, but nobody has looked yet
    b.stop();               // already queued: taken out again
    EXPECT_FALSE(b.is_running());
    // Taking b out must not disturb its neighbours: a keeps its place in the queue, and c follows
    // once the dispatch looks at the clock.
    MessagePump::dispatch_pending();
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].timer, &a);
    EXPECT_EQ(r.calls[1].timer, &c);
}

TEST_F(SchedulerTest, TimersDueInOneCheckRunInStartOrder) {
    CActiveScheduler scheduler(nullptr);
    Recorder r;
    Timer late(r), early(r);
    late.start(0.2);
    early.start(0.1);
    Clock::advance_ms(250);  // both pass before the window timer is read
    // One check finds both expired and goes by start order, not by deadline: `late` is due at 200
    // and `early` at 100, yet `late` runs first.
    MessagePump::dispatch_pending();
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].timer, &late);
    EXPECT_EQ(r.calls[1].timer, &early);
}

TEST_F(SchedulerTest, AFarTimerArmsNothingUntilAnotherTimerLooks) {
    CActiveScheduler scheduler(nullptr);
    Recorder r;
    Timer far(r), near(r);
    far.start(10000.0);  // 10,000,000 ms
    // No window timer is armed for a delay this long, so the passing of time alone cannot wake it.
    // The dispatch below finds nothing to do although the deadline has been reached.
    EXPECT_FALSE(MessagePump::next_timer_due().has_value());
    Clock::advance_ms(10000000);
    MessagePump::dispatch_pending();
    EXPECT_TRUE(r.calls.empty());
    near.start(0.001);  // the check it makes finds the far one due
    MessagePump::advance_and_dispatch(1);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].timer, &far);
    EXPECT_EQ(r.calls[1].timer, &near);
}

namespace {

// Nothing completes this object by itself, not even a cancel; it runs only after an explicit
// notify().
struct Counted : CActive {
    std::atomic<int> runs{0};
    void run() override { ++runs; }
    void do_cancel() override {}
};

}  // namespace

// Completions posted from several threads while the owning thread runs its
// message loop: each runs exactly once.
TEST_F(SchedulerTest, NotifyFromOtherThreadsRunsEveryCompletionOnce) {
    CActiveScheduler scheduler(nullptr);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    std::vector<Counted> objects(kThreads * kPerThread);
    // Everything is made active before a thread starts, because notifying an idle object ends the
    // process.
    for (Counted& o : objects)
        scheduler.set_active(o);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPerThread; ++i) {
                // Each thread has its own slice, thread 1 for example the indexes 250 to 499, so
                // no object is notified twice.
                scheduler.notify(objects[static_cast<size_t>(t * kPerThread + i)]);
            }
        });
    }
    auto all_ran = [&] {
        for (Counted& o : objects) {
            if (o.runs == 0)
                return false;
        }
        return true;
    };
    MSG msg;
    // The check comes before each wait because GetMessageW blocks: after the last completion has
    // run, there may be no further message to wake it.
    while (!all_ran() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    for (std::thread& th : threads)
        th.join();
    // Drains what is still queued, so that a completion delivered twice would show as a count of
    // 2.
    MessagePump::dispatch_pending();
    for (Counted& o : objects) {
        EXPECT_EQ(o.runs, 1);
        EXPECT_FALSE(o.is_active());
    }
}

using SchedulerDeathTest = SchedulerTest;

// EXPECT_EXIT runs each misuse in a child process, so the fatal exit does not end the test run.
// The parent then reads the last log line and compares the whole report.
TEST_F(SchedulerDeathTest, MisuseEndsTheProcessWithItsReport) {
    struct Case {
        const char* name;
        std::function<void()> misuse;
        // A '#' marks where the object's id appears.
        std::u16string report;
    };
    const std::vector<Case> cases = {
        {"set_active twice",
         [] {
             CActiveScheduler scheduler(nullptr);
             Counted o;
             scheduler.set_active(o);
             scheduler.set_active(o);
         },
         u"Gluck: Object # is already active @ CActiveScheduler::set_active()"},
        {"notify while idle",
         [] {
             CActiveScheduler scheduler(nullptr);
             Counted o;
             scheduler.notify(o);
         },
         u"Gluck: Active object # is not active @ CActiveScheduler::notify()"},
        {"notified twice",
         [] {
             CActiveScheduler scheduler(nullptr);
             Counted o;
             scheduler.set_active(o);
             scheduler.notify(o);
             scheduler.notify(o);
             // Both notify() calls are accepted. The check sits here: the first completion uses up
             // the active mark and the second finds it gone.
             scheduler.process_actives();
         },
         u"Gluck: Active object # is not marked active @ CActiveScheduler::process_actives()"},
        {"destroyed while active",
         [] {
             CActiveScheduler scheduler(nullptr);
             // On the heap, so that it can be destroyed while it is active and the scheduler still
             // exists.
             auto* o = new Counted;
             scheduler.set_active(*o);
             delete o;
         },
         u"Gluck: Active object # is already active @ CActive::~CActive()"},
        {"scheduler ends under a running timer",
         [] {
             Recorder r;
             auto* scheduler = new CActiveScheduler(nullptr);
             auto* t = new Timer(r);  // neither stopped nor destroyed
             t->start(1);
             // A running timer is itself an active object, hence the counter of 1 in the report.
             delete scheduler;
         },
         u"Gluck: Some active objects still live while scheduler is terminating "
         u"active_counter=1 @ "},
    };
    for (const Case& c : cases) {
        // The id of the next object is known only inside; it is the one
        // number in the report.
        EXPECT_EXIT(c.misuse(), ::testing::ExitedWithCode(tess::kGluckExitCode), "") << c.name;
        std::u16string line = last_log_line();
        std::u16string expected = c.report;
        // The text before '#' is the same in both lines, so the id starts at the same offset in
        // the logged one. Its digits replace the '#' before comparing; no digit there fails the
        // case. A report without '#' is compared as it stands.
        size_t hash = expected.find(u'#');
        if (hash != std::u16string::npos) {
            size_t digits = line.find_first_not_of(u"0123456789", hash);
            ASSERT_NE(digits, hash) << c.name;
            expected.replace(hash, 1, line.substr(hash, digits - hash));
        }
        EXPECT_EQ(line, expected) << c.name;
    }
}

namespace {

// An object whose completion comes from another thread once it is
// cancelled, behind another object's completion.
struct Remote : CActive {
    // Has to be set before cancel() is called, since calling an empty std::function throws.
    std::function<void()> on_cancel;
    int runs = 0;
    void run() override { ++runs; }
    void do_cancel() override { on_cancel(); }
};

}  // namespace

TEST_F(SchedulerTest, CancelWaitsForTheCompletionAndLeavesTheOthersQueued) {
    CActiveScheduler scheduler(nullptr);
    Remote target;
    Counted other;
    scheduler.set_active(target);
    scheduler.set_active(other);
    std::thread completer;
    target.on_cancel = [&] {
        completer = std::thread([&] {
            scheduler.notify(other);
            scheduler.notify(target);
        });
    };
    // The thread started by do_cancel() posts other's completion first, so cancel() meets a
    // message that is not the one it waits for and has to put it back.
    target.cancel();
    // cancel() can return while the thread is still leaving notify(), and destroying a joinable
    // std::thread would terminate the process.
    completer.join();
    EXPECT_FALSE(target.is_active());
    EXPECT_TRUE(other.is_active());  // still queued: the message it came with went back
    MessagePump::dispatch_pending();
    // A cancelled object's completion is consumed by cancel() and never reaches run().
    EXPECT_EQ(target.runs, 0);
    EXPECT_EQ(other.runs, 1);
}

TEST_F(SchedulerTest, CancelGivesUpWhenTheMessageLoopEnds) {
    CActiveScheduler scheduler(nullptr);
    Remote target;
    scheduler.set_active(target);
    // No completion is posted here, so the quit message is the only thing that can end the wait.
    target.on_cancel = [] { PostQuitMessage(4); };
    target.cancel();
    EXPECT_TRUE(target.is_active());  // left as it was
    // The loop that waits for the quit request still gets it.
    MSG msg;
    // GetMessageW returns FALSE for the quit message and passes the exit code in wParam, so both
    // the request and its code 4 survive the wait inside cancel().
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 4u);
    // A late completion still runs the object normally. It also makes the object inactive before
    // its destructor, which is fatal for an active one.
    scheduler.notify(target);
    MessagePump::dispatch_pending();
    EXPECT_EQ(target.runs, 1);
}
