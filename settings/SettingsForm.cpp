/*
 * Closes on the OK button, shows the panel by the tab's state and turns a chooser step into a
 * delayed language switch. The first step starts a timer; its tick, or a close that comes sooner,
 * runs switch_language_now(). language_timer_ is non-zero just while a switch waits.
 */
#include "settings/SettingsForm.h"

#include "resources/languages/Languages.h"

namespace tess::settings {

SettingsForm::SettingsForm(skin::Properties* skin, skin::Properties* dialogs)
    : Form(nullptr, skin, u"Settings"),
      skin_(skin),
      dialogs_(dialogs),
      menu_(*this, u"MenuMain"),
      ok_(*this, u"btnOk"),
      tab_(*this, u"btn_white_list"),
      panel_(*this, u"panel_white_list") {
    ok_.set_focusable(false);
    tab_.set_focusable(false);
    tab_.set_checked(true);
    update_panel_visibility();
}

int SettingsForm::on_click(skin::Control* sender, skin::EventArg arg) {
    if (sender == &ok_) {
        close();
        return 0;
    }
    return Form::on_click(sender, arg);
}

int SettingsForm::on_changed(skin::Control* sender, skin::EventArg arg) {
    if (sender == &panel_.chooser()) {
        switch_language_soon();
    }
    update_panel_visibility();
    return Form::on_changed(sender, arg);
}

void SettingsForm::on_timer(int id) {
    // Zero means that no switch waits, so a tick with id 0 must not match the idle field.
    if (id != 0 && id == language_timer_) {
        switch_language_now();
        return;
    }
    Form::on_timer(id);
}

bool SettingsForm::may_close() {
    // A choice made just before the close is still saved.
    if (language_timer_ != 0) {
        switch_language_now();
    }
    return Form::may_close();
}

void SettingsForm::switch_language_soon() {
    // Steps made while a timer waits share it. The index is read when the switch runs, so the last
    // item wins.
    if (language_timer_ == 0) {
        language_timer_ = start_timer(0);
    }
    if (language_timer_ == 0) {
        // No timer to wait for: at once rather than never.
        switch_language();
    }
}

void SettingsForm::switch_language_now() {
    stop_timer(language_timer_);
    // Cleared before switching, so a change reported during the switch can start a timer of its
    // own.
    language_timer_ = 0;
    switch_language();
    update_panel_visibility();
}

void SettingsForm::switch_language() {
    skin::ControlChooser& chooser = panel_.chooser();
    const int index = chooser.index();
    // An empty list or an index outside it leaves the language as it is.
    if (index < 0 || index >= static_cast<int>(chooser.items.size())) {
        return;
    }
    tess::switch_language(chooser.items[static_cast<size_t>(index)],
                          [this](const std::u16string& path) {
                              dialogs_->load_strings(path);
                              skin_->load_strings(path);
                          });
    chooser.update();
}

void SettingsForm::update_panel_visibility() {
    panel_.set_visible(tab_.is_checked());
}

}  // namespace tess::settings
