/*
 * Collects JSON descriptions from the visible top-level windows and looks controls up in them.
 * describe_forms puts up a hidden receiver window, sends the describe message to each visible
 * window in turn and gathers what comes back as WM_COPYDATA. The lookups then work on that list
 * alone: find_control walks a dotted path, and control_text and control_centre read the text or
 * the screen point from the control it finds. The list is a snapshot, so it has to be asked for
 * anew once the screen has changed.
 */
#include "emulator/FormDescriptions.h"

#include "skin/forms/DescribeProtocol.h"

namespace tess::emulator {

namespace {

constexpr const char16_t* kReceiverClass = u"TessarineDescriptionReceiver";

// Where the answers arrive while one round of asking runs.
std::vector<FormDescription>* g_answers = nullptr;

// Takes the answers in. The pointer g_answers is set only while describe_forms is asking, so data
// that arrives at another time goes to the default handling.
LRESULT CALLBACK receiver_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COPYDATA && g_answers != nullptr) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (copy != nullptr && copy->dwData == skin::kDescriptionData && copy->lpData != nullptr) {
            const auto* bytes = static_cast<const char*>(copy->lpData);
            // The sender's buffer is valid only during this message, so the answer is parsed into
            // a value of its own here. With exceptions off, malformed text comes back as a
            // discarded value, and no exception has to cross the window procedure.
            FormDescription answer = FormDescription::parse(bytes, bytes + copy->cbData, nullptr,
                                                            /*allow_exceptions=*/false);
            if (!answer.is_discarded() && answer.is_object()) {
                g_answers->push_back(std::move(answer));
            }
        }
        // The sender hears TRUE even when the data was not a usable description and was dropped.
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// The result has at least one part, even for an empty path, so find_control can read parts[0]
// without a check. "a..b" gives an empty middle part.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        parts.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// Member `key` of an object, or null.
const FormDescription* member(const FormDescription& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// A missing member and one that is not a string both read as an empty text.
std::string text_of(const FormDescription& object, const char* key) {
    const FormDescription* m = member(object, key);
    return m != nullptr && m->is_string() ? m->get_ref<const std::string&>() : std::string();
}

// The first match wins among controls of the same name. The pointer leads into `list` and lives no
// longer than it.
const FormDescription* find_named(const FormDescription& list, const std::string& name) {
    if (!list.is_array()) {
        return nullptr;
    }
    for (const FormDescription& c : list) {
        if (text_of(c, "name") == name) {
            return &c;
        }
    }
    return nullptr;
}

// The centre of a [X, Y, W, H] rectangle.
std::optional<POINT> centre_of(const FormDescription& rect) {
    // Both lookups of a position use this as the check of a rectangle's form as well: exactly four
    // integers, or nothing. Halves are cut off, so [10, 20, 81, 30] has its centre at 50, 35.
    if (!rect.is_array() || rect.size() != 4) {
        return std::nullopt;
    }
    for (const FormDescription& v : rect) {
        if (!v.is_number_integer()) {
            return std::nullopt;
        }
    }
    return POINT{rect[0].get<int>() + rect[2].get<int>() / 2,
                 rect[1].get<int>() + rect[3].get<int>() / 2};
}

}  // namespace

// Must not be entered again while it runs, since one global pointer says where the answers go.
std::vector<FormDescription> describe_forms() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = receiver_proc;
    wc.lpszClassName = kReceiverClass;
    // The class stays registered after the first call; a repeated registration fails and the
    // existing class serves the new window.
    RegisterClassW(&wc);
    HWND receiver = CreateWindowExW(0, kReceiverClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
    // The windows are listed before any is asked, so that nothing a form does while answering can
    // disturb the enumeration. EnumWindows goes from the top down, which gives the list its order.
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(hwnd)) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    std::vector<FormDescription> answers;
    g_answers = &answers;
    UINT describe = RegisterWindowMessageW(skin::kDescribeMessage);
    for (HWND hwnd : windows) {
        if (hwnd != receiver) {
            // SendMessageW returns only when the window has handled the message, and the receiver
            // can take a WM_COPYDATA sent back meanwhile. Answers sent from within the handler
            // therefore arrive before the next window is asked, in the order of `windows`.
            SendMessageW(hwnd, describe, reinterpret_cast<WPARAM>(receiver), 0);
        }
    }
    // Cleared before the receiver goes and `answers` leaves this function, so that the global
    // never points to a dead list.
    g_answers = nullptr;
    DestroyWindow(receiver);
    return answers;
}

namespace {

// Both pointers lead into the caller's list of forms, which must outlive this record and stay
// unchanged.
struct FoundControl {
    const FormDescription* form;
    const FormDescription* control;
    std::string walked;  // the path as far as it was found
};

// The control PATH names; `command` names the asker in the error.
std::optional<FoundControl> find_control(const std::vector<FormDescription>& forms,
                                         const std::string& path, const char* command,
                                         std::string& error) {
    std::vector<std::string> parts = split_path(path);
    const FormDescription* form = nullptr;
    for (const FormDescription& f : forms) {
        // With two forms of one name the first in the list, the topmost, is taken.
        if (text_of(f, "form") == parts[0]) {
            form = &f;
            break;
        }
    }
    if (form == nullptr) {
        error = "no form " + parts[0] + " on the screen";
        return std::nullopt;
    }
    if (parts.size() < 2) {
        error = std::string(command) + " wants a control after the form " + parts[0];
        return std::nullopt;
    }
    const FormDescription* control = form;
    std::string walked = parts[0];
    // For "main.panel.ok" the first round looks for "panel" among the controls of "main", the
    // second for "ok" among those of "panel". `walked` grows only after a hit, so the error names
    // the deepest place reached.
    for (size_t i = 1; i < parts.size(); ++i) {
        const FormDescription* inner = member(*control, "controls");
        control = inner != nullptr ? find_named(*inner, parts[i]) : nullptr;
        if (control == nullptr) {
            error = "form " + walked + " has no control " + parts[i];
            return std::nullopt;
        }
        walked += "." + parts[i];
    }
    return FoundControl{form, control, walked};
}

}  // namespace

std::optional<std::string> control_text(const std::vector<FormDescription>& forms,
                                        const std::string& path, std::string& error) {
    std::optional<FoundControl> found = find_control(forms, path, "expect-control", error);
    if (!found) {
        return std::nullopt;
    }
    const FormDescription* text = member(*found->control, "text");
    if (text == nullptr || !text->is_string()) {
        error = found->walked + " describes no text";
        return std::nullopt;
    }
    return text->get<std::string>();
}

std::optional<POINT> control_centre(const std::vector<FormDescription>& forms,
                                    const std::string& path, std::optional<int> row,
                                    std::string& error) {
    std::optional<FoundControl> found = find_control(forms, path, "tap-control", error);
    if (!found) {
        return std::nullopt;
    }
    const FormDescription* form = found->form;
    const FormDescription* control = found->control;
    const std::string& walked = found->walked;
    std::optional<POINT> at;
    if (row) {
        // Rows on view, the first of them numbered "first_row" among all.
        const FormDescription* rows = member(*control, "rows");
        const FormDescription* first = member(*control, "first_row");
        // `row` counts from the top of the whole grid, the array only from the first row on view:
        // with first_row 5, row 7 is entry 2 and row 4 gives -1, which is not on view. Without
        // first_row the two counts agree.
        int index = *row - (first != nullptr && first->is_number_integer() ? first->get<int>() : 0);
        const FormDescription* on_view = rows != nullptr && rows->is_array() && index >= 0 &&
                                                 index < static_cast<int>(rows->size())
                                             ? &(*rows)[static_cast<size_t>(index)]
                                             : nullptr;
        if (on_view == nullptr) {
            error = "row " + std::to_string(*row) + " of " + walked + " is not on view";
            return std::nullopt;
        }
        const FormDescription* rect = member(*on_view, "rect");
        at = rect != nullptr ? centre_of(*rect) : std::nullopt;
    } else {
        const FormDescription* rect = member(*control, "rect");
        at = rect != nullptr ? centre_of(*rect) : std::nullopt;
    }
    // The form's own centre is of no interest; centre_of is called to make sure that entries 0 and
    // 1 can be read as integers below. A form at [0, 26, 240, 268] and a control centre of 50, 35
    // give the screen point 50, 61.
    const FormDescription* form_rect = member(*form, "rect");
    if (form_rect == nullptr || !centre_of(*form_rect) || !at) {
        error = walked + " has no rectangle";
        return std::nullopt;
    }
    // Control rectangles are in the form's client area, which starts at the
    // form's rectangle on the screen.
    return POINT{(*form_rect)[0].get<int>() + at->x, (*form_rect)[1].get<int>() + at->y};
}

}  // namespace tess::emulator
