// The object a program derives from to make a screen: a container that is
// its own top form, shown in its own window, placed on the screen by skin
// properties, run modally with its own message loop, with default and
// cancel buttons and the handling of a picture that fails to load. The
// framework keeps the list of live forms, the chain of modal forms and a
// process-wide full-screen mode.
//
// Slots 44-49 follow those of the container; the destructor (27), the
// reload (30) and the keys (41, 42) are the container's, overridden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/images/Picture.h"
#include "skin/format/Properties.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

class Form : public FormBase, public TopForm {
  public:
    // Creates the window (visible, placed by the skin) and the auto-controls.
    Form(Form* owner, Properties* properties, const std::u16string& name,
         EventHooks* listener = nullptr);
    // A drop-down's form: its window closes itself when it loses the pen
    // capture or a press lands outside it.
    enum class Window { Plain, Combo };
    Form(Form* owner, Properties* properties, const std::u16string& name, EventHooks* listener,
         Window window);
    ~Form() override;

    bool on_key_down(int code) override;  // 41
    bool on_key_up(int code) override;    // 42
    void reload() override;               // 30

    virtual void on_activated();                               // 44
    virtual void on_deactivated();                             // 45
    virtual void place();                                      // 46
    virtual bool may_close();                                  // 47
    virtual void on_command_line(const std::u16string& text);  // 48
    virtual void on_picture_failed(const Picture& picture);    // 49

    // Runs the form until it closes; nested calls disable the other forms.
    void do_modal();
    // Asks the window to close; the modal loop ends when may_close agrees.
    void close();

    void register_menu_main(Control* control);
    void unregister_menu_main(Control* control);
    Control* main_menu() const { return main_menu_; }

    // The buttons Return and Escape press (the buttons join by their action).
    void add_default_button(Control* button);
    void remove_default_button(Control* button);
    void add_cancel_button(Control* button);
    void remove_cancel_button(Control* button);

    bool full_screen() const { return full_screen_; }
    void set_full_screen(bool full_screen) { full_screen_ = full_screen; }
    Form* owner() const { return owner_; }
    bool in_modal_loop() const { return in_modal_loop_; }
    const Picture& background() const { return background_; }
    int start_position_x() const { return start_position_x_; }
    int start_position_y() const { return start_position_y_; }
    FormImpl& impl() { return *impl_; }

    HWND window() const override { return impl_->hwnd(); }
    void invalidate(POINT origin, SIZE size) override { impl_->invalidate(origin, size); }
    void register_button_ok(Control* control) override { impl_->register_button_ok(control); }
    void unregister_button_ok(Control* control) override { impl_->unregister_button_ok(control); }
    void register_menu_provider(MenuEntryProvider* provider) override;
    void unregister_menu_provider(MenuEntryProvider* provider) override;
    void menus_changed() override;
    // By ascending sort key.
    const std::vector<MenuEntryProvider*>& menu_providers() const { return menu_providers_; }

    // Process-wide.
    static void set_full_screen_mode(bool on);
    static bool full_screen_mode();
    static const std::vector<Form*>& live_forms();
    static Form* modal_form();

  private:
    // Told by the skin handle that its language changed: the form reads
    // its properties again, so every text shows in the new language.
    class TextsListener : public PropertiesListener {
      public:
        explicit TextsListener(Form& form) : form_(form) {}
        void reload_properties() override { form_.reload(); }

      private:
        Form& form_;
    };

    void reload_form_properties();
    // The first usable cancel (Escape) or default (Return) button, or null.
    Control* button_for_key(int code) const;
    // The first enabled and visible button of the list, or null.
    static Control* first_usable(const std::vector<Control*>& buttons);
    // Shows the window and brings it forward, or the first enabled window it owns.
    static bool bring_forward(HWND window);

    std::unique_ptr<FormImpl> impl_;
    bool first_placement_ = true;
    std::vector<Control*> default_buttons_;
    std::vector<Control*> cancel_buttons_;
    bool in_modal_loop_ = false;
    Form* owner_;
    Control* main_menu_ = nullptr;
    std::vector<MenuEntryProvider*> menu_providers_;
    Picture background_;
    TextsListener texts_listener_{*this};
    int start_position_ = 0;
    int start_position_x_ = 0;
    int start_position_y_ = 0;
    bool full_screen_ = false;
};

}  // namespace tess::skin
