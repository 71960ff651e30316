/*
 * Makes the input method object for a COM host and helps decide how long the library stays loaded.
 * Factories and LockServer change the same live_objects count, which DllCanUnloadNow reads.
 * CreateInstance turns down aggregation and foreign class ids before it builds a MyIInputMethod
 * and asks it for the wanted interface.
 */
#include "input_method/lenspanel/ClassFactory.h"

#include <new>

#include "input_method/lenspanel/MyIInputMethod.h"
#include "input_method/lenspanel/ServerState.h"

namespace tess::lenspanel {

ClassFactory::ClassFactory(REFCLSID class_id) : class_id_(class_id) {
    ++server().live_objects;
    ensure_application();
}

ClassFactory::~ClassFactory() {
    --server().live_objects;
}

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID riid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() {
    return ++references_;
}

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
    // The count is kept in a local because references_ is gone once the object deletes itself.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    if (class_id_ != CLSID_LensPanel) {
        return E_FAIL;
    }
    auto* method = new (std::nothrow) MyIInputMethod(module_instance(), outer);
    if (method == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The object starts at reference count 0: a failed query leaves nobody
    // holding it.
    const HRESULT hr = method->QueryInterface(riid, out);
    if (FAILED(hr)) {
        method->destroy();
    }
    return hr;
}

// Each TRUE needs a matching FALSE, or the count never returns to zero and the library stays
// loaded.
HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        ++server().live_objects;
    } else {
        --server().live_objects;
    }
    return S_OK;
}

}  // namespace tess::lenspanel
