// Creation of controls by class name, for the auto-controls a skin form
// lists: "Auto.Button", "Auto.Frame", "Auto.Picture", "Auto.Panel". The one
// table lives with the controls (skin/controls/ControlClasses.cpp), so that
// each control joins it in one line when it lands.
#pragma once

#include <memory>
#include <string>

namespace tess::skin {

class Control;
class FormBase;

// The control of `class_name`, configured by (its container's form,
// `name`); null for a class name the table does not have.
std::unique_ptr<Control> create_control(const std::u16string& class_name, FormBase& container,
                                        const std::u16string& name);

}  // namespace tess::skin
