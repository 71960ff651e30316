// The COM server through its exports: factories, live objects, the input
// method's interfaces, self-registration.
#include <gtest/gtest.h>

#include "common/paths/ExpandPath.h"
#include "input_method/IKeyboardDescription.h"
#include "input_method/lenspanel/tests/LensPanelHost.h"

namespace tess::testing {
namespace {

// Returns "<missing>" when the key cannot be opened, so callers can check presence, content and
// absence with one string comparison. A key that opens must also hold a default value of type
// REG_SZ, or the expectations here fail.
std::u16string defaultValue(const std::u16string& key_path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return u"<missing>";
    }
    WCHAR value[MAX_PATH] = {};
    DWORD type = 0;
    // In bytes: the query takes it as the buffer's capacity and overwrites it with the stored
    // size.
    DWORD size = sizeof value;
    RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // The stored size counts the terminating zero.
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // For the value "1" this is (1 + 1) * 2 = 4 bytes.
    EXPECT_EQ(size, (std::char_traits<char16_t>::length(value) + 1) * sizeof(WCHAR));
    return value;
}

const std::u16string kClassKey = u"CLSID\\{42429695-AE04-11D0-A4F8-00AA00A749B9}";

TEST(LensPanelServer, RegistersTheFourValuesOnceAndUnregistersThem) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    const std::u16string dll = expand_path(u"%program_files%/OLMO/tessarine/lenspanel.dll");
    const struct {
        std::u16string key;
        std::u16string value;
    } expected[] = {{kClassKey, u"Tessarine"},
                    {kClassKey + u"\\InprocServer32", dll},
                    {kClassKey + u"\\IsSIPInputMethod", u"1"},
                    {kClassKey + u"\\DefaultIcon", dll + u",0"}};
    // The second round registers over keys that already exist, which must succeed and leave the
    // same values.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(host.call("DllRegisterServer"), S_OK);
        for (const auto& e : expected) {
            EXPECT_EQ(defaultValue(e.key), e.value);
        }
    }
    HKEY class_key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey.c_str(), 0, KEY_READ, &class_key),
              ERROR_SUCCESS);
    DWORD subkeys = 0;
    // The counter is both the index to enumerate and the number found: indexes 0, 1 and 2 succeed,
    // index 3 fails and ends the loop at 3. The length is set again on each pass because the call
    // replaces it with the length of the name.
    for (WCHAR name[64];; ++subkeys) {
        DWORD length = 64;
        if (RegEnumKeyExW(class_key, subkeys, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
    }
    RegCloseKey(class_key);
    EXPECT_EQ(subkeys, 3u);

    EXPECT_EQ(host.call("DllUnregisterServer"), S_OK);
    for (const auto& e : expected) {
        // The list includes the class key itself, so removing only its subkeys would not pass.
        EXPECT_EQ(defaultValue(e.key), u"<missing>");
    }
    // Nothing is registered any more, and unregistering still has to report success.
    EXPECT_EQ(host.call("DllUnregisterServer"), S_OK);
}

TEST(LensPanelServer, TheRegisteredPathLoadsTheLibrary) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    ASSERT_EQ(host.call("DllRegisterServer"), S_OK);
    const std::u16string registered = defaultValue(kClassKey + u"\\InprocServer32");
    // Loading a module that is already in the process returns the same handle and adds a
    // reference. Equal handles therefore show that the registered path names this very library,
    // and FreeLibrary gives back only the extra reference.
    HMODULE again = LoadLibraryW(registered.c_str());
    EXPECT_EQ(again, host.library);
    FreeLibrary(again);
}

TEST(LensPanelServer, FactoryOfAForeignClassCreatesNothing) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    // The server hands out a factory even for a class it does not implement; the refusal comes
    // from CreateInstance.
    IClassFactory* foreign = host.factory(kOtherClass);
    ASSERT_NE(foreign, nullptr);
    // Starts non-null, so the null check below proves that the failing call cleared it.
    void* out = &host;
    EXPECT_EQ(foreign->CreateInstance(nullptr, IID_IInputMethod, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    foreign->Release();

    IClassFactory* own = host.factory();
    ASSERT_NE(own, nullptr);
    // Any non-null outer object asks for aggregation, so the factory can stand in for one.
    // IID_IUnknown is the interface COM requires in that case, which leaves the outer object as
    // the reason for the refusal.
    IUnknown* outer = own;
    EXPECT_EQ(own->CreateInstance(outer, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(own->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    own->Release();
    // The failed creations must not leave an object counted, or the server would stay loaded.
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_OK);
}

TEST(LensPanelServer, UnloadsOnlyWhenNoObjectFactoryOrLockLives) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_OK);
    IClassFactory* f = host.factory();
    ASSERT_NE(f, nullptr);
    // A factory alone keeps the library loaded; further down, the input method does so after its
    // factory is gone.
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_FALSE);
    IInputMethod* method = nullptr;
    ASSERT_EQ(f->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method)),
              S_OK);
    f->Release();
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_FALSE);
    EXPECT_EQ(method->Release(), 0u);
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_OK);

    f = host.factory();
    // The lock outlives the factory that took it, and a different factory undoes it, so the lock
    // count belongs to the server and not to one factory.
    EXPECT_EQ(f->LockServer(TRUE), S_OK);
    f->Release();
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_FALSE);
    f = host.factory();
    EXPECT_EQ(f->LockServer(FALSE), S_OK);
    f->Release();
    EXPECT_EQ(host.call("DllCanUnloadNow"), S_OK);
}

TEST(LensPanelServer, InputMethodAnswersForItsInterfacesOnly) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    const struct {
        const IID* iid;
        HRESULT result;
    } cases[] = {{&IID_IUnknown, S_OK},
                 {&IID_IInputMethod, S_OK},
                 {&IID_IClassFactory, E_NOINTERFACE},
                 {&IID_IIMCallback, E_NOINTERFACE}};
    for (const auto& c : cases) {
        void* out = &host;
        EXPECT_EQ(method->QueryInterface(*c.iid, &out), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(out, method);
            // A successful QueryInterface adds a reference. Without this release the final Release
            // would not return 0.
            static_cast<IUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(out, nullptr);
        }
    }
    EXPECT_EQ(method->GetImData(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(method->SetImData(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(method->Showing(), S_OK);
    EXPECT_EQ(method->Hiding(), S_OK);
    EXPECT_EQ(method->Release(), 0u);
}

TEST(LensPanelServer, TheDescriptionIsTheSameObjectAndHasNoKeysBeforeSelect) {
    LensPanelHost host;
    ASSERT_TRUE(host.load());
    IInputMethod* method = host.create();
    ASSERT_NE(method, nullptr);
    IKeyboardDescription* description = nullptr;
    ASSERT_EQ(
        method->QueryInterface(IID_IKeyboardDescription, reinterpret_cast<void**>(&description)),
        S_OK);
    ASSERT_NE(description, nullptr);
    // Back to the input method from the description: one object, one count.
    void* back = nullptr;
    EXPECT_EQ(description->QueryInterface(IID_IInputMethod, &back), S_OK);
    EXPECT_EQ(back, method);
    // Creation and the two successful queries make three references, so this release leaves 2. The
    // description's release then leaves 1 and the last one 0.
    EXPECT_EQ(method->Release(), 2u);

    KeyboardStateInfo state{};
    // A marker that GetState has to overwrite; a call that left the structure alone would keep 99.
    state.key_count = 99;
    EXPECT_EQ(description->GetState(&state), S_OK);
    // No keyboard window yet, so no keys and no layout shown.
    EXPECT_EQ(state.key_count, 0u);
    EXPECT_EQ(std::u16string(state.layout), u"");
    KeyboardKeyInfo key{};
    // With no keys even index 0 is out of range.
    EXPECT_EQ(description->GetKey(0, &key), E_INVALIDARG);
    EXPECT_EQ(description->GetKeyWith(0, TRUE, FALSE, &key), E_INVALIDARG);
    EXPECT_EQ(description->GetState(nullptr), E_POINTER);
    // Both arguments are bad here, and the null pointer is reported before the index.
    EXPECT_EQ(description->GetKey(0, nullptr), E_POINTER);
    EXPECT_EQ(description->Release(), 1u);
    EXPECT_EQ(method->Release(), 0u);
}

}  // namespace
}  // namespace tess::testing
