/*
 * Moves a virtual clock by known steps, so that the stopwatch's readings can be compared exactly
 * without sleeping.
 */
#include "input_method/Stopwatch.h"

#include <gtest/gtest.h>

#include "Clock.h"

using tess::device::Clock;
using tess::input_method::Stopwatch;

TEST(Stopwatch, MeasuresSecondsOnTheTickCount) {
    Clock::use_virtual(5000);
    Stopwatch watch;
    EXPECT_DOUBLE_EQ(watch.elapsed(), 0.0);
    Clock::advance_ms(70);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 0.07);
    // Returns the 70 ms and starts again from zero, hence 0.45 below rather than 0.52.
    EXPECT_DOUBLE_EQ(watch.restart(), 0.07);
    Clock::advance_ms(450);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 0.45);
    watch.start();
    EXPECT_DOUBLE_EQ(watch.elapsed(), 0.0);
    Clock::use_real();
}
