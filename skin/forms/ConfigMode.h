// Where a control or a container takes its skin properties from.
#pragma once

namespace tess::skin {

enum class ConfigMode {
    Form = 0,          // a control of its form: (form name, control name)
    Kind = 1,          // a shared property set: (empty, kind name)
    Unconfigured = 2,  // reads nothing from the skin
};

}  // namespace tess::skin
