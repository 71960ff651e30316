// Each command ends with the device's messages dispatched, so that what it
// caused (paint, key messages, timers that fell due) is on the screen and in
// the notes before the next line runs.
#include "emulator/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <ostream>
#include <vector>

#include "emulator/FormDescriptions.h"
#include "emulator/MenuDescriptions.h"
#include "emulator/ScriptReader.h"
#include "emulator/Typist.h"
#include "platform/device/Clock.h"
#include "platform/device/MenuViews.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "platform/device/Utf.h"
#include "platform/device/DeviceProcesses.h"
#include "platform/device/DeviceWindows.h"
#include "platform/device/SharedLayout.h"
#include "tools/json/JsonLine.h"

namespace tess::emulator {

namespace {

// Hold of the `tap`, `tap-control` and `tap-menu` commands; `tap` alone lets the script give
// another.
constexpr uint32_t kDefaultHoldMs = 100;
// Hold of a keyboard key for `key` without MS and for each key that `type` taps.
constexpr uint32_t kKeyHoldMs = 120;
// Device time let pass after a key is lifted, so that two keys in a row reach the device as
// separate taps.
constexpr uint32_t kBetweenKeysMs = 60;
// How long wait-window waits by default, and how much device time passes
// between its looks.
constexpr long kDefaultWindowWaitMs = 5000;
constexpr uint32_t kWindowPollMs = 10;
// Longer waits are a mistake in a script, not a test of patience.
constexpr long kMaxWaitMs = 24L * 3600 * 1000;

// Runs of blanks and tabs count as one separator, so "tap  10 20" gives three words. The words are
// views into `text`, which must outlive them.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        // Trailing blanks leave `start` at the end of the text; without this test they would add
        // an empty word and upset the word counts that the commands check.
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// A text quoted in a diagnostic, as the JSON string it would print.
std::string as_json_string(std::u16string_view text) {
    return json::line(json::text(text));
}

// The number must fill the whole word: "12x" fails because parsing stops before `end`, and "+5"
// fails because from_chars takes no plus sign. `out` may already hold the parsed value when the
// range test fails, so callers use it only after true.
bool parse_number(std::string_view word, long low, long high, long& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

// The argument text after the command word, with one separating blank
// removed and nothing else touched (a text may end in spaces).
std::string_view rest_after(std::string_view line, std::string_view command) {
    // `line` must begin with `command`; the caller cuts off leading blanks first.
    std::string_view rest = line.substr(command.size());
    if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t'))
        rest.remove_prefix(1);
    return rest;
}

}  // namespace

// Only the two known pairs are replaced. A backslash before another character, or at the end of
// the text, stays as it is.
std::u16string unescape_text(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            plain += text[i + 1] == 'n' ? '\n' : '\\';
            // Skips the second character of the pair, so that it cannot start another: two
            // backslashes followed by n give one backslash and the letter n, not a line break.
            ++i;
        } else {
            plain += text[i];
        }
    }
    return platform::from_utf8(plain);
}

ScriptRunner::ScriptRunner(Emulator& emulator, std::ostream& output, std::ostream& diagnostics)
    : emulator_(emulator), output_(output), diagnostics_(diagnostics) {}

// Returns false so that a command can record its message and leave in one statement; step() prints
// the message with the script's name and line.
bool ScriptRunner::fail(const std::string& message) {
    error_ = message;
    return false;
}

// Time passes through the pen and not directly through the clock, since a pen that is down has to
// go on reporting while the script waits.
void ScriptRunner::wait(uint32_t ms) {
    pen_.advance(ms);
}

// Reads the description anew at each call, because what the keys show can change from one command
// to the next. An empty result comes with `error_` already set, so callers just return false.
std::optional<DescribedKeyboard> ScriptRunner::keyboard() {
    if (!emulator_.host().shown()) {
        fail("the keyboard is not shown");
        return std::nullopt;
    }
    auto keyboard = DescribedKeyboard::read(emulator_.host().description());
    if (!keyboard)
        fail("the keyboard does not describe itself");
    return keyboard;
}

// Sets no error itself: the `key` command words its own message, and `type` hands the result on to
// the Typist.
bool ScriptRunner::tap_key(const DescribedKey& key, uint32_t hold_ms) {
    const RECT r = key.rect;
    const DeviceLook& look = emulator_.look();
    // Right and bottom are exclusive edges, so a key may end exactly at the screen's width or
    // height. An empty or inverted rectangle is refused as well.
    if (r.left < 0 || r.top < 0 || r.right > look.screen_width || r.bottom > look.screen_height ||
        r.left >= r.right || r.top >= r.bottom)
        return false;
    const int cy = (r.top + r.bottom) / 2;
    const int cx = (r.left + r.right) / 2;
    // A key from 40 to 76 is 36 wide, which gives a centre of 58 and a slide of 6: the pen goes
    // down at 52, passes 58 and lifts at 64. The minimum of 1 keeps the three points apart on a
    // narrow key.
    const int slide = std::max<int>(1, (r.right - r.left) / 6);
    // In at the left of the key, a slide to its right half, out there.
    pen_.down(cx - slide, cy);
    // The hold is split over the three points, and the last wait takes what the division left: 100
    // ms becomes 33, 33 and 34.
    const uint32_t step = std::max<uint32_t>(1, hold_ms / 3);
    wait(step);
    pen_.move(cx, cy);
    wait(step);
    pen_.move(cx + slide, cy);
    // The comparison keeps the unsigned subtraction from wrapping. With a hold of 1 ms, `step` is
    // 1 and twice that is already more than the hold, so the last wait is 0.
    wait(hold_ms > 2 * step ? hold_ms - 2 * step : 0);
    pen_.up(cx + slide, cy);
    wait(kBetweenKeysMs);
    return true;
}

// False means that `error_` is set and the script must stop. A failed expectation returns true,
// since it is only noted. `words`, `command` and `rest` are views into `line`, which must stay
// unchanged until the command is done.
bool ScriptRunner::run_line(std::string_view line) {
    // A script with CR LF line ends leaves the CR here. split_words() does not treat it as a
    // blank, so the last number of a line would fail to parse.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::vector<std::string_view> words = split_words(line);
    // An empty or blank line has no words, and this test comes first so that `words[0][0]` exists.
    // A comment may be indented.
    if (words.empty() || words[0][0] == '#')
        return true;
    const std::string_view command = words[0];
    // Only blanks can stand before the first word, so the find lands on the command itself and
    // `rest` is free of the indentation.
    const std::string_view rest = rest_after(line.substr(line.find(command)), command);
    // Bounds coordinates to 32768 either way, so that the casts to int below lose nothing.
    const long screen_max = 1L << 15;

    // Accepts more than three words because `tap` may carry MS after the point; each command
    // checks its exact count itself.
    auto point = [&](long& x, long& y) {
        return words.size() >= 3 && parse_number(words[1], -screen_max, screen_max, x) &&
               parse_number(words[2], -screen_max, screen_max, y);
    };
    long x = 0, y = 0, ms = 0;
    // Points off the screen are let through here, unlike in `tap`. No time is passed in this
    // branch, so the pace of a drag comes from `wait` lines between the moves.
    if (command == "down" || command == "move" || command == "up") {
        if (words.size() != 3 || !point(x, y))
            return fail(std::string(command) + " takes X Y");
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (command == "down")
            pen_.down(ix, iy);
        else if (command == "move")
            pen_.move(ix, iy);
        else
            pen_.up(ix, iy);
        return true;
    }
    if (command == "tap") {
        // The default stands unless a fourth word is parsed over it.
        ms = kDefaultHoldMs;
        if ((words.size() != 3 && words.size() != 4) || !point(x, y) ||
            (words.size() == 4 && !parse_number(words[3], 0, kMaxWaitMs, ms)))
            return fail("tap takes X Y [MS]");
        // The last valid point is one less than the size: on a screen 240 wide, X 239 is taken and
        // 240 is refused.
        const DeviceLook& look = emulator_.look();
        if (x < 0 || y < 0 || x >= look.screen_width || y >= look.screen_height)
            return fail("tap " + std::to_string(x) + " " + std::to_string(y) +
                        " lies off the screen (" + std::to_string(look.screen_width) + " x " +
                        std::to_string(look.screen_height) + ")");
        pen_.down(static_cast<int>(x), static_cast<int>(y));
        wait(static_cast<uint32_t>(ms));
        pen_.up(static_cast<int>(x), static_cast<int>(y));
        return true;
    }
    if (command == "wait") {
        if (words.size() != 2 || !parse_number(words[1], 0, kMaxWaitMs, ms))
            return fail("wait takes MS");
        wait(static_cast<uint32_t>(ms));
        return true;
    }
    if (command == "key") {
        ms = kKeyHoldMs;
        if (words.size() != 2 && words.size() != 3)
            return fail("key takes LABEL [MS]");
        if (words.size() == 3 && !parse_number(words[2], 1, kMaxWaitMs, ms))
            return fail("key takes LABEL [MS]");
        // Kept in a variable for the whole branch, because `key` is a pointer obtained from it.
        const std::optional<DescribedKeyboard> now = keyboard();
        if (!now)
            return false;
        // LABEL is a single word with the usual escapes, so the backslash key is written as two
        // backslashes.
        const DescribedKey* key = now->find(unescape_text(words[1]));
        if (key == nullptr)
            return fail("no key shows " + std::string(words[1]));
        if (!tap_key(*key, static_cast<uint32_t>(ms)))
            return fail("the key that shows " + std::string(words[1]) + " lies off the screen");
        return true;
    }
    if (command == "type") {
        // Checked only for its error message; the Typist works from the host's description and
        // sends its taps and waits back through tap_key() and wait().
        if (!keyboard())
            return false;
        Typist typist(
            emulator_.host().description(),
            [this](const DescribedKey& key) { return tap_key(key, kKeyHoldMs); },
            [this](uint32_t wait_ms) { wait(wait_ms); });
        std::string error;
        // Takes `rest` and not the words, so that repeated and trailing blanks of the text are
        // typed too.
        if (!typist.type(unescape_text(rest), error))
            return fail(error);
        return true;
    }
    if (command == "keys") {
        if (words.size() != 1)
            return fail("keys takes nothing");
        const std::optional<DescribedKeyboard> now = keyboard();
        if (!now)
            return false;
        output_ << now->json() << "\n";
        return true;
    }
    if (command == "screenshot") {
        if (rest.empty())
            return fail("screenshot takes FILE");
        // Dispatches what is still pending, so that the picture shows finished painting. FILE is
        // the whole rest of the line: it may hold blanks, and escapes are not replaced in it.
        device::MessagePump::settle();
        if (!device::Screen::current()->screenshot(std::string(rest)))
            return fail("cannot write " + std::string(rest));
        return true;
    }
    if (command == "expect") {
        std::u16string wanted = unescape_text(rest);
        const std::u16string& shown = emulator_.notes().text().text();
        if (shown != wanted) {
            // Returning true below lets the script go on; run() turns this flag into its result at
            // the end. Nothing in this class clears it, so it also holds for later runs of the
            // same runner.
            expectation_failed_ = true;
            diagnostics_ << script_name_ << ":" << line_number_ << ": expectation failed: wanted "
                         << as_json_string(wanted) << ", the notes hold " << as_json_string(shown)
                         << "\n";
        }
        return true;
    }
    if (command == "expect-control") {
        // PATH, one blank, then the text as `expect` takes it.
        if (words.size() < 2)
            return fail("expect-control takes PATH TEXT");
        const std::string path(words[1]);
        // Cuts after PATH in `rest` to keep the text's own blanks: with two blanks after PATH, the
        // wanted text begins with one. PATH alone expects an empty text.
        const std::u16string wanted = unescape_text(rest_after(rest.substr(rest.find(path)), path));
        device::MessagePump::settle();
        std::string error;
        std::optional<std::string> shown = control_text(describe_forms(), path, error);
        // A control that cannot be found counts as a failed expectation, not as a failed command,
        // so the script goes on and `error` says why.
        if (!shown || platform::from_utf8(*shown) != wanted) {
            expectation_failed_ = true;
            diagnostics_ << script_name_ << ":" << line_number_ << ": expectation failed: wanted "
                         << as_json_string(wanted) << ", "
                         << (shown ? path + " shows " + as_json_string(platform::from_utf8(*shown))
                                   : error)
                         << "\n";
        }
        return true;
    }
    if (command == "options") {
        if (words.size() != 1)
            return fail("options takes nothing");
        HRESULT hr = emulator_.host().options();
        // Dispatched before the result is tested, so that messages caused by a failed call are
        // handled as well.
        device::MessagePump::settle();
        if (FAILED(hr))
            return fail("the input method gave no options");
        return true;
    }
    if (command == "sip") {
        if (words.size() != 2 || (words[1] != "show" && words[1] != "hide"))
            return fail("sip takes show or hide");
        if (!emulator_.host().loaded())
            return fail("there is no input panel");
        if (words[1] == "show")
            emulator_.host().show();
        else
            emulator_.host().hide();
        device::MessagePump::settle();
        return true;
    }
    if (command == "describe") {
        if (words.size() != 1)
            return fail("describe takes nothing");
        // Settles first, so that forms and menus are described as they stand after the earlier
        // commands.
        device::MessagePump::settle();
        FormDescription all;
        all["forms"] = describe_forms();
        describe_menus(all, emulator_.bars().bottom_entries());
        output_ << json::line(all) << "\n";
        return true;
    }
    if (command == "tap-control") {
        long row = 0;
        // ROW may go up to 2 to the power of 30, which still fits the int it is cast to.
        if ((words.size() != 2 && words.size() != 3) ||
            (words.size() == 3 && !parse_number(words[2], 0, screen_max * screen_max, row)))
            return fail("tap-control takes PATH [ROW]");
        device::MessagePump::settle();
        std::string error;
        // Without ROW an empty optional is passed and the control itself is meant; row 0 is a real
        // row and not the same as none.
        std::optional<POINT> at = control_centre(
            describe_forms(), std::string(words[1]),
            words.size() == 3 ? std::optional<int>(static_cast<int>(row)) : std::nullopt, error);
        if (!at)
            return fail(error);
        pen_.down(at->x, at->y);
        wait(kDefaultHoldMs);
        pen_.up(at->x, at->y);
        return true;
    }
    if (command == "tap-menu") {
        if (rest.empty())
            return fail("tap-menu takes TEXT");
        device::MessagePump::settle();
        // The whole rest of the line is the entry's text, so entries with blanks in them can be
        // named.
        std::string text = platform::to_utf8(unescape_text(rest));
        std::optional<POINT> at = menu_entry_centre(text, emulator_.bars().bottom_entries());
        if (!at)
            return fail("no menu entry " + text);
        pen_.down(at->x, at->y);
        wait(kDefaultHoldMs);
        pen_.up(at->x, at->y);
        device::MessagePump::settle();
        return true;
    }
    if (command == "back") {
        if (words.size() != 1)
            return fail("back takes nothing");
        device::MessagePump::settle();
        // The press is dispatched before the release is sent, and the release goes out even when
        // nobody took the press. It is enough that one of the two was taken.
        const bool down = device::MenuViews::press_back(true);
        device::MessagePump::settle();
        const bool up = device::MenuViews::press_back(false);
        device::MessagePump::settle();
        if (!down && !up)
            return fail("the program in front did not take the Back key");
        return true;
    }
    if (command == "wait-window") {
        ms = kDefaultWindowWaitMs;
        // TEXT is one word here, since a further word is read as MS. An MS of 0 looks once and
        // does not wait.
        if ((words.size() != 2 && words.size() != 3) ||
            (words.size() == 3 && !parse_number(words[2], 0, kMaxWaitMs, ms)))
            return fail("wait-window takes TEXT [MS]");
        if (!wait_for_window(unescape_text(words[1]), static_cast<uint32_t>(ms)))
            return fail("no window " + std::string(words[1]) + " within " + std::to_string(ms) +
                        " ms");
        return true;
    }
    if (command == "activate") {
        if (words.size() != 2)
            return fail("activate takes TEXT");
        device::MessagePump::settle();
        if (!activate_window(unescape_text(words[1])))
            return fail("no window " + std::string(words[1]) + " to activate");
        device::MessagePump::settle();
        return true;
    }
    if (command == "windows") {
        if (words.size() != 1)
            return fail("windows takes nothing");
        device::MessagePump::settle();
        output_ << windows_json() << "\n";
        return true;
    }
    if (command == "programs") {
        if (words.size() != 1)
            return fail("programs takes nothing");
        device::MessagePump::settle();
        output_ << programs_json() << "\n";
        return true;
    }
    return fail("unknown command " + std::string(command));
}

// Each round dispatches messages, looks, and only then checks the time, so a window that is
// already there is found even with a limit of 0.
bool ScriptRunner::wait_for_window(const std::u16string& text, uint32_t limit_ms) {
    const uint32_t start = device::Clock::now_ms();
    for (;;) {
        device::MessagePump::settle();
        for (const device::DeviceWindow& w : device::DeviceWindows::list()) {
            if (w.visible && (w.title == text || w.class_name == text))
                return true;
        }
        // Unsigned subtraction gives the right span even when the millisecond counter wraps in
        // between.
        const uint32_t waited = device::Clock::now_ms() - start;
        if (waited >= limit_ms || !device::Clock::is_virtual())
            return false;
        // The last wait is cut to what is left of the limit: with 25 ms the looks come at 0, 10,
        // 20 and 25.
        wait(std::min(kWindowPollMs, limit_ms - waited));
    }
}

bool ScriptRunner::activate_window(const std::u16string& text) {
    // The callback is a plain function and cannot capture, so the text goes in and the window
    // comes out through this struct. It may live on the stack because EnumWindows returns only
    // after the last callback.
    struct Search {
        const std::u16string& text;
        HWND found = nullptr;
    } search{text};
    // Every program's top-level windows, as the shell's task switch sees them.
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // One character more than the longest name leaves room for the terminating null, and
            // the zero fill leaves an empty string if a call writes nothing.
            WCHAR title[device::shared::kNameChars + 1] = {};
            WCHAR cls[device::shared::kNameChars + 1] = {};
            GetWindowTextW(hwnd, title, static_cast<int>(std::size(title)));
            GetClassNameW(hwnd, cls, static_cast<int>(std::size(cls)));
            if (IsWindowVisible(hwnd) && (s->text == title || s->text == cls)) {
                s->found = hwnd;
                // Ends the enumeration at the first match. EnumWindows then reports false itself,
                // which is why the outcome is read from `found`.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr && SetForegroundWindow(search.found);
}

std::string ScriptRunner::windows_json() {
    json::Json windows = json::Json::array();
    for (const device::DeviceWindow& w : device::DeviceWindows::list()) {
        windows.push_back({{"title", json::text(w.title)},
                           {"class", json::text(w.class_name)},
                           {"rect", json::rect(w.rect)},
                           {"program", json::text(w.program)},
                           {"visible", w.visible},
                           {"active", w.active}});
    }
    return json::line({{"windows", std::move(windows)}});
}

std::string ScriptRunner::programs_json() {
    json::Json programs = json::Json::array();
    for (const device::DeviceProcesses::Program& p : device::DeviceProcesses::programs()) {
        // `exit_code` is always present in the output, and is null for a program that has none.
        programs.push_back({{"name", json::text(p.name)},
                            {"running", p.running},
                            {"exit_code", p.exit_code ? json::Json(*p.exit_code) : json::Json()}});
    }
    return json::line({{"programs", std::move(programs)}});
}

// Can be entered again while a command is still running, when a popup menu's loop calls the idle
// handler. `line` is therefore a local: an inner step must not overwrite the text that the outer
// run_line() holds views into.
ScriptRunner::Step ScriptRunner::step() {
    std::string line;
    ScriptReader::Status status = reader_->next(line);
    line_number_ = reader_->line_number();
    if (status == ScriptReader::Status::End)
        return Step::End;
    if (status != ScriptReader::Status::Line) {
        diagnostics_ << script_name_ << ":" << (line_number_ > 0 ? line_number_ : 1) << ": "
                     << (status == ScriptReader::Status::TooLong
                             ? "the line is longer than " +
                                   std::to_string(ScriptReader::kMaxLineBytes) + " bytes"
                             : std::string("the script cannot be read"))
                     << "\n";
        stopped_ = ScriptResult::Unreadable;
        return Step::Stopped;
    }
    if (!run_line(line)) {
        diagnostics_ << script_name_ << ":" << line_number_ << ": " << error_ << "\n";
        // Recorded in a member as well as returned, because the step may have been called by the
        // idle handler, whose bool cannot tell run() the reason.
        stopped_ = ScriptResult::CommandFailed;
        return Step::Stopped;
    }
    return Step::Ran;
}

ScriptResult ScriptRunner::run(std::istream& script, const std::string& name) {
    script_name_ = name;
    // The reader lives on this stack frame, so `reader_` and the idle handler that uses it are
    // both cleared before the return.
    ScriptReader reader(script);
    reader_ = &reader;
    stopped_.reset();
    // A popup menu waits for its choice in a loop of its own: the script's
    // next lines run from there, and a script that ends (or stops) with the
    // popup open cancels it.
    device::MenuViews::set_idle_handler([this] { return !stopped_ && step() == Step::Ran; });
    // `stopped_` is tested separately because an inner step may have stopped the script while the
    // outer command still succeeded and returned Ran.
    while (!stopped_ && step() == Step::Ran) {
    }
    device::MenuViews::set_idle_handler(nullptr);
    reader_ = nullptr;
    if (stopped_)
        return *stopped_;
    return expectation_failed_ ? ScriptResult::ExpectationFailed : ScriptResult::Passed;
}

}  // namespace tess::emulator
