/*
 * Answers message boxes at once, without waiting for a person: MessageBoxW picks the default
 * button of the requested set as the result, and show() records the box, prints it to stderr and
 * passes it to the listener. Records and listener are shared by all threads under one mutex, and
 * the records pile up until clear().
 */
#include "MessageBoxes.h"

#include <cstdio>
#include <mutex>

#include <windows.h>

#include "Utf.h"

namespace tess::device {

namespace {

struct State {
    std::mutex mutex;
    std::vector<MessageBoxRecord> records;
    std::function<void(const MessageBoxRecord&)> listener;
};

State& state() {
    static State* s = new State;
    return *s;
}

}  // namespace

std::vector<int> MessageBoxes::buttons(uint32_t type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        // Plain MB_OK and any unlisted type end here, so the list is never empty; MessageBoxW
        // relies on that when it calls front().
        default:
            return {IDOK};
    }
}

const char* MessageBoxes::button_name(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "Abort";
        case IDRETRY:
            return "Retry";
        case IDIGNORE:
            return "Ignore";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        default:
            return "?";
    }
}

std::vector<MessageBoxRecord> MessageBoxes::records() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.records;
}

void MessageBoxes::clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.records.clear();
}

void MessageBoxes::set_listener(std::function<void(const MessageBoxRecord&)> listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

void MessageBoxes::show(const MessageBoxRecord& record) {
    State& s = state();
    std::function<void(const MessageBoxRecord&)> listener;
    {
        // The listener is copied under the lock but called after it is released, so it may itself
        // call records(), clear() or set_listener() without deadlocking on the non-recursive
        // mutex.
        std::lock_guard lock(s.mutex);
        s.records.push_back(record);
        listener = s.listener;
    }
    std::string names;
    for (int id : buttons(record.type)) {
        names += names.empty() ? "" : "/";
        names += button_name(id);
    }
    std::fprintf(stderr, "[message box] caption=\"%s\" text=\"%s\" buttons=%s answered=%s\n",
                 platform::to_utf8(record.caption).c_str(), platform::to_utf8(record.text).c_str(),
                 names.c_str(), button_name(record.result));
    if (listener) {
        listener(record);
    }
}

}  // namespace tess::device

extern "C" int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    using tess::device::MessageBoxRecord;
    MessageBoxRecord record;
    record.owner = hWnd;
    // A std::u16string must not be built from a null pointer, so null becomes empty text.
    record.caption = lpCaption != nullptr ? lpCaption : u"";
    record.text = lpText != nullptr ? lpText : u"";
    record.type = uType;
    std::vector<int> buttons = tess::device::MessageBoxes::buttons(uType);
    // The default-button bits count in steps of 0x100: MB_DEFBUTTON2 gives index 1, which for
    // MB_YESNO is IDNO. MB_DEFBUTTON3 gives 2, past the end of that pair, so the first button,
    // IDYES, is taken.
    size_t index = (uType & MB_DEFMASK) >> 8;
    record.result = index < buttons.size() ? buttons[index] : buttons.front();
    tess::device::MessageBoxes::show(record);
    return record.result;
}
