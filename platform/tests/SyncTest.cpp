/*
 * Checks the critical section and interlocked calls for ownership, mutual exclusion and return
 * values. Ownership is probed from short-lived second threads, and four competing threads then
 * count to a total that a lost update would lower.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Sync, CriticalSectionsAreRecursiveAndExclusive) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);  // the owner may enter again
    // Starts as true, so a false afterwards must come from the other thread's attempt.
    bool other_entered = true;
    // The attempt needs a second thread, as the owner itself would be let in again. Joining first
    // makes the result ready to read.
    std::thread([&] { other_entered = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(other_entered);
    LeaveCriticalSection(&section);
    std::thread([&] { other_entered = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(other_entered) << "entered twice, left once: still owned";
    LeaveCriticalSection(&section);

    long plain = 0;
    LONG counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                EnterCriticalSection(&section);
                // An ordinary increment that only the section protects, while `counter` relies on
                // the interlocked call alone. Each must reach 4 × 10000.
                ++plain;
                LeaveCriticalSection(&section);
                InterlockedIncrement(&counter);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(plain, 40000);
    EXPECT_EQ(counter, 40000);
    DeleteCriticalSection(&section);
}

TEST(Sync, InterlockedOperationsReturnThePlatformsValues) {
    LONG value = 5;
    // Increment and decrement return the new value; the exchanging calls below return the one from
    // before. So adding 2 to 9 returns 9, and the 11 shows up in the next call.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 2), 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 11) << "no swap when unequal";
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 11), 11);
    EXPECT_EQ(value, 1);
}
