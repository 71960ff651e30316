/*
 * Keeps the process's window classes in one table, keyed by the case-folded name, with the
 * system's edit class entered first. Registration checks the name, refuses duplicates and hands
 * out an atom; lookup takes either form, and removal refuses a class that still has windows.
 * Lookups return shared pointers, so a class already found outlives its removal from the table.
 */
#include "WindowClass.h"

#include <map>
#include <mutex>

#include "../CaseFold.h"
#include "EditWindow.h"

namespace tess::platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::u16string, std::shared_ptr<WindowClass>> by_name;  // folded names
    ATOM next_atom = 0xC000;                                         // as the device numbers them
};

// The system's own classes, there before any program registers one.
Registry* with_system_classes(Registry* r) {
    auto edit = std::make_shared<WindowClass>();
    edit->name = u"edit";
    edit->proc = &edit_window_proc;
    // Takes 0xC000, so the first class a program adds gets 0xC001. No lock is needed while the
    // table is still being built.
    edit->atom = r->next_atom++;
    r->by_name[fold_case(edit->name)] = edit;
    return r;
}

Registry& registry() {
    static Registry* r = with_system_classes(new Registry);
    return *r;
}

// An atom travels in the pointer itself, as a value up to 0xffff such as 0xC001. Null passes this
// test too, so callers check for null separately.
bool is_atom(LPCWSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xffff;
}

}  // namespace

WindowClasses& WindowClasses::instance() {
    static WindowClasses classes;
    return classes;
}

ATOM WindowClasses::add(const WNDCLASSW& wc) {
    // The order matters: reading the first character of an atom would dereference a small number,
    // not a string.
    if (wc.lpszClassName == nullptr || is_atom(wc.lpszClassName) || wc.lpszClassName[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    if (wc.lpszMenuName != nullptr && !is_atom(wc.lpszMenuName)) {
        cls->menu_name = wc.lpszMenuName;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::u16string key = fold_case(cls->name);
    if (r.by_name.count(key) != 0) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    cls->atom = r.next_atom++;
    // ATOM has 16 bits, so the number after 0xFFFF is 0, which add() returns for failure;
    // numbering goes back to 0xC000 instead.
    if (r.next_atom == 0) {
        r.next_atom = 0xC000;
    }
    r.by_name[key] = cls;
    return cls->atom;
}

bool WindowClasses::remove(std::u16string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_name.find(fold_case(name));
    if (it == r.by_name.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (it->second->windows > 0) {
        SetLastError(ERROR_ACCESS_DENIED);  // the device refuses to drop a class in use
        return false;
    }
    r.by_name.erase(it);
    return true;
}

std::shared_ptr<WindowClass> WindowClasses::find(std::u16string_view name) const {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_name.find(fold_case(name));
    return it == r.by_name.end() ? nullptr : it->second;
}

std::shared_ptr<WindowClass> WindowClasses::find(LPCWSTR name_or_atom) const {
    if (name_or_atom == nullptr) {
        return nullptr;
    }
    if (!is_atom(name_or_atom)) {
        return find(std::u16string_view(name_or_atom));
    }
    auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name_or_atom));
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The map is ordered by name, so an atom needs a scan of the whole table.
    for (const auto& [key, cls] : r.by_name) {
        if (cls->atom == atom) {
            return cls;
        }
    }
    return nullptr;
}

}  // namespace tess::platform
