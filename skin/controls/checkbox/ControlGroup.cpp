#include "skin/controls/checkbox/ControlGroup.h"

#include <algorithm>
#include <vector>

#include "skin/forms/FormBase.h"

namespace tess::skin {

ControlGroup::ControlGroup(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlCheckBox(container, name, mode), group_(get_string(u"Group", u"")) {
    container.add_radio_button(this);
}

ControlGroup::~ControlGroup() {
    container().remove_radio_button(this);
}

void ControlGroup::set_checked(bool checked) {
    if (!checked || is_checked()) {
        return;
    }
    // A copy: a listener told of a change may make or destroy radio buttons,
    // so each member is looked up again before it is touched.
    std::vector<Control*> members = container().radio_buttons();
    for (Control* c : members) {
        if (c == this || std::ranges::find(container().radio_buttons(), c) ==
                             container().radio_buttons().end()) {
            continue;
        }
        auto* other = static_cast<ControlGroup*>(c);
        if (other->group_ == group_) {
            other->ControlCheckBox::set_checked(false);
        }
    }
    ControlCheckBox::set_checked(true);
    ClickRecord record{0, position().x, position().y};
    container().on_click(this, EventArg(record));
}

}  // namespace tess::skin
