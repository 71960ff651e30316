// A form described for scripts and for people who cannot see the screen:
// every control with its name, C++ class, rectangle (in the form's client
// coordinates), z- and tab order and effective states, in creation order,
// and whatever the control adds (describe()). The form tool prints the
// same description, without the focus.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tess::skin {

class Control;
class FormBase;
class Form;

using Description = nlohmann::ordered_json;

// The C++ class of a control without its namespaces: "ControlPanel".
std::string control_class_name(const Control& control);

Description describe_control(const Control& control, bool with_focus);
// The container's controls in creation order.
Description describe_controls(const FormBase& container, bool with_focus);
// {"form", "title", "rect" on the screen, "controls" with the focus}.
Description describe_form(const Form& form);

}  // namespace tess::skin
