// The library's four entry points, the only symbols it exports.
#include <windows.h>

#include <new>

#include "input_method/lenspanel/ClassFactory.h"
#include "input_method/lenspanel/ServerRegistration.h"
#include "input_method/lenspanel/ServerState.h"

#define LENSPANEL_EXPORT extern "C" __attribute__((visibility("default")))

using namespace tess::lenspanel;

LENSPANEL_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid,
                                                             void** ppv) {
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // The factory starts with one reference, held by this function. A successful query raises it
    // to 2 and Release brings it back to 1, the host's own. After a failed query Release takes it
    // from 1 to 0 and the factory deletes itself.
    auto* factory = new (std::nothrow) ClassFactory(rclsid);
    if (factory == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

LENSPANEL_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    // Factories still held and locks by LockServer both keep this at S_FALSE.
    return server().live_objects != 0 ? S_FALSE : S_OK;
}

LENSPANEL_EXPORT HRESULT STDMETHODCALLTYPE DllRegisterServer() {
    return registerServer();
}

LENSPANEL_EXPORT HRESULT STDMETHODCALLTYPE DllUnregisterServer() {
    return unregisterServer();
}
