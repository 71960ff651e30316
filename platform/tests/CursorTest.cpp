/*
 * Checks that a stock cursor loads as one stable handle, that unknown identifiers and text names
 * give null, and that SetCursor returns the previous cursor.
 */
#include <windows.h>

#include <gtest/gtest.h>

TEST(Cursors, SystemCursorsHaveOneHandleEachAndOthersFail) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorW(nullptr, IDC_HAND), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32517)), nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, u"ARROW"), nullptr);
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    // The current cursor outlives this test, so it goes back to the null that the first SetCursor
    // expects.
    SetCursor(nullptr);
}
