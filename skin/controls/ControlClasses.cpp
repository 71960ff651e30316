// The controls a skin form can list as auto-controls, by class name. Each
// control joins the table when it lands; a name that is not here creates
// nothing.
#include <iterator>

#include "skin/controls/button/ControlButton.h"
#include "skin/controls/frame/ControlFrame.h"
#include "skin/controls/panel/ControlPanel.h"
#include "skin/controls/picture/ControlPicture.h"
#include "skin/forms/ControlFactory.h"

namespace tess::skin {

namespace {

using Make = std::unique_ptr<Control> (*)(FormBase&, const std::u16string&);

template <class T>
std::unique_ptr<Control> make(FormBase& container, const std::u16string& name) {
    return std::make_unique<T>(container, name);
}

struct ControlClass {
    const char16_t* name;
    Make make;
};

const ControlClass kControlClasses[] = {
    {u"Auto.Button", &make<ControlButton>},
    {u"Auto.Frame", &make<ControlFrame>},
    {u"Auto.Panel", &make<ControlPanel>},
    {u"Auto.Picture", &make<ControlPicture>},
};

}  // namespace

std::unique_ptr<Control> create_control(const std::u16string& class_name, FormBase& container,
                                        const std::u16string& name) {
    for (const ControlClass& c : kControlClasses) {
        if (class_name == c.name) {
            return c.make(container, name);
        }
    }
    return nullptr;
}

}  // namespace tess::skin
