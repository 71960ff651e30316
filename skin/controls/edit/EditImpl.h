// What the edit field leaves to the kind of device: an implementation
// object made with the field's properties. One that draws itself leaves
// caret, selection and typing to the field; one that does not (a platform
// edit window over the field) only hears of the field's changes. The
// operations stand in their slot order; the destructor is the destroy slot.
#pragma once

#include <windows.h>

#include <string>

namespace tess::skin {

class EditImpl {
  public:
    virtual ~EditImpl() = default;
    virtual void set_input_mode(const std::u16string& mode) = 0;
    virtual void set_text(const std::u16string& text) = 0;
    // Whether the platform focus was taken.
    virtual bool focus() = 0;
    virtual void set_selection(int anchor, int caret) = 0;
    virtual void set_read_only(bool read_only) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual void on_focus_gained() = 0;
    virtual void on_focus_lost() = 0;
    virtual void set_rect(POINT position, SIZE size) = 0;

    bool draws_itself() const { return draws_itself_; }

  protected:
    explicit EditImpl(bool draws_itself) : draws_itself_(draws_itself) {}

  private:
    bool draws_itself_;
};

}  // namespace tess::skin
