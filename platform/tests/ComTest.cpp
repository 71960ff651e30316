/*
 * Checks GUID comparison, the sign of status codes and the counting of COM initialisation, each
 * through the public calls alone.
 */
#include <windows.h>

#include <gtest/gtest.h>

TEST(Com, GuidsCompareByEveryByte) {
    GUID a = IID_IInputMethod;
    EXPECT_TRUE(IsEqualGUID(a, IID_IInputMethod));
    EXPECT_TRUE(a == IID_IInputMethod);
    EXPECT_FALSE(IsEqualIID(IID_IInputMethod, IID_IIMCallback));
    // Flips one bit in the very last byte, so a comparison that stopped early would still report
    // equality.
    a.Data4[7] ^= 1;
    EXPECT_TRUE(a != IID_IInputMethod);
    EXPECT_FALSE(IsEqualIID(IID_IUnknown, IID_IClassFactory));
}

TEST(Com, StatusCodesClassifyAsThePlatformDoes) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    for (HRESULT hr : {E_FAIL, E_NOINTERFACE, E_OUTOFMEMORY, E_NOTIMPL, CLASS_E_NOAGGREGATION,
                       CLASS_E_CLASSNOTAVAILABLE}) {
        EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    }
    // HRESULT is signed and failures are negative, hence the cast.
    EXPECT_EQ(static_cast<uint32_t>(E_OUTOFMEMORY), 0x8007000Eu);
}

TEST(Com, InitialisationCountsPerThread) {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    // S_FALSE is a success and needs its own CoUninitialize. After two of them the count is back
    // at zero, so the next call returns S_OK again.
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
}
