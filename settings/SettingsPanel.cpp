/*
 * Fills the language chooser and the layout grid once, at construction, then routes their events:
 * a click on a grid row goes to LayoutGrid::toggle(), and changes pass on to the container.
 */
#include "settings/SettingsPanel.h"

#include "resources/languages/Languages.h"
#include "skin/controls/grid/GridRecords.h"

namespace tess::settings {

SettingsPanel::SettingsPanel(skin::FormBase& container, const std::u16string& name)
    : ControlPanel(container, name),
      chooser_(nested(), u"panelBoost"),
      grid_(nested(), u"gridProjects"),
      language_caption_(nested(), u"InterfaceLanguage"),
      layouts_caption_(nested(), u"ActiveLayouts") {
    chooser_.set_cyclic(true);
    chooser_.items = list_languages();
    chooser_.update();
    // The listing may write the default English files.
    grid_.entries = list_layouts();
    grid_.refresh();
    language_caption_.set_visible(true);
    language_caption_.set_focusable(false);
}

int SettingsPanel::on_item_click(skin::Control* sender, skin::EventArg arg) {
    if (sender == &grid_) {
        // An event without a grid record toggles nothing but still counts as handled.
        if (const auto* record = arg.get<skin::GridItemRecord>()) {
            // Either column: the name toggles like the mark.
            grid_.toggle(record->row);
        }
        return 0;
    }
    return ControlPanel::on_item_click(sender, arg);
}

int SettingsPanel::on_changed(skin::Control* sender, skin::EventArg arg) {
    // Passing `sender` on unchanged matters: the form compares it with chooser() to tell a
    // language step from other changes.
    return container().on_changed(sender, arg);
}

}  // namespace tess::settings
