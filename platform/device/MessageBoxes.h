// Message boxes of a headless device: MessageBoxW never blocks. It records
// the box, writes it to standard error where a person running the device
// sees it, tells a listener (the emulator shows it), and answers at once
// with the box's default button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tess::device {

struct MessageBoxRecord {
    void* owner = nullptr;
    std::u16string caption;
    std::u16string text;
    uint32_t type = 0;  // the MB_ flags as given
    int result = 0;     // the button that answered (IDOK, IDYES, ...)
};

class MessageBoxes {
  public:
    static std::vector<MessageBoxRecord> records();
    static void clear();
    // Called for every box after it is recorded; empty to stop.
    static void set_listener(std::function<void(const MessageBoxRecord&)> listener);
    // Appends the record, writes it out, calls the listener.
    static void show(const MessageBoxRecord& record);
    // The buttons (IDOK, IDYES, ...) of a box of the MB_ `type`, in the
    // order the box shows them, and the name each shows ("OK", "Yes", ...).
    static std::vector<int> buttons(uint32_t type);
    static const char* button_name(int id);
};

}  // namespace tess::device
