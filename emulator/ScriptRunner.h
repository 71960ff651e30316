// Runs a headless script on the device, one command a line:
//
//   down X Y | move X Y | up X Y     the stylus at a screen point
//   tap X Y [MS]                     press, hold MS (default 100), lift
//   key LABEL [MS]                   tap the key that shows LABEL now
//   type TEXT                        type TEXT through the keyboard
//   keys                             print the keyboard's keys as JSON
//   wait MS                          let device time pass
//   screenshot FILE                  write the screen as PNG
//   expect TEXT                      the notes text equals TEXT
//   options                          ask the input method for its options
//   sip show | sip hide              show or hide the input panel
//   describe                         print every visible form's description
//   tap-control PATH [ROW]           tap a form's control (FORM.PANEL.CONTROL),
//                                    or row ROW of a grid
//   tap-menu TEXT                    tap the entry of the open popup menu,
//                                    else the menu-bar button or soft key
//                                    of the program in front (the notes'
//                                    Options), whose text is TEXT
//   back                             press and release the Back key, which
//                                    the program in front takes when its
//                                    menu bar asked for it (else exit 2)
//   wait-window TEXT [MS]            device time passes until a visible
//                                    top-level window titled TEXT, or of
//                                    class TEXT, exists (at most MS,
//                                    default 5000)
//   windows                          print the device's top-level windows,
//                                    front first, as JSON
//   programs                         print the programs started on the
//                                    device and how they ended, as JSON
//   # ...                            a comment
//
// The device's other processes (programs started on it) run until they are
// idle after every command, so what a command caused in them is done too.
//
// TEXT takes "\n" for a line break and "\\" for a backslash. Time is the
// device's clock: on the virtual clock a wait takes no real time. While the
// pen is down it reports its place at the digitiser's rate through every
// wait, as a pen resting on the device's panel does.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "emulator/Digitiser.h"
#include "emulator/Emulator.h"
#include "emulator/DescribedKeyboard.h"

namespace tess::emulator {

class ScriptReader;

enum class ScriptResult { Passed = 0, ExpectationFailed = 1, CommandFailed = 2, Unreadable = 3 };

class ScriptRunner {
  public:
    // What commands print goes to `output`, what goes wrong to
    // `diagnostics`.
    ScriptRunner(Emulator& emulator, std::ostream& output, std::ostream& diagnostics);

    // Runs every line; stops at the first command that cannot be carried
    // out, and at a line that cannot be read (too long, a read error). A
    // failed expectation is reported and the script goes on. Diagnostics
    // name the script and the line as NAME:LINE.
    ScriptResult run(std::istream& script, const std::string& name);
    // One line; false when it could not be carried out.
    bool run_line(std::string_view line);
    bool expectation_failed() const { return expectation_failed_; }

    // Presses and lifts `key` with a small slide inside it, held `hold_ms`;
    // false for a key that does not lie wholly on the screen.
    bool tap_key(const DescribedKey& key, uint32_t hold_ms);

  private:
    enum class Step { Ran, End, Stopped };
    // Reads and runs the next line of the script being run.
    Step step();
    bool fail(const std::string& message);
    void wait(uint32_t ms);
    // The keyboard as it describes itself now; nothing, with the error set,
    // when it is not shown or does not describe itself.
    std::optional<DescribedKeyboard> keyboard();
    // Lets device time pass until a visible top-level window of any
    // process has `text` as its title or class, at most `limit_ms`.
    bool wait_for_window(const std::u16string& text, uint32_t limit_ms);
    // Brings the visible top-level window titled or classed `text`, of any
    // program, to the front; false when there is none.
    bool activate_window(const std::u16string& text);
    std::string windows_json();
    std::string programs_json();

    Emulator& emulator_;
    std::ostream& output_;
    std::ostream& diagnostics_;
    Digitiser pen_;
    // Where the line being run stands, for the diagnostics.
    std::string script_name_ = "script";
    int line_number_ = 0;
    bool expectation_failed_ = false;
    std::string error_;
    ScriptReader* reader_ = nullptr;
    // Why the script stopped before its end, once it has.
    std::optional<ScriptResult> stopped_;
};

// "\n" and "\\" escapes of TEXT arguments, in UTF-8 in and UTF-16 out.
std::u16string unescape_text(std::string_view text);

}  // namespace tess::emulator
