// Names of codes that skin properties spell out: the button actions and the
// two caption alignments. Every control that reads one of these properties
// parses it here. Each table is a list of (code, name) ending with an entry
// whose name is null; names match exactly, case included.
#pragma once

#include <optional>
#include <string>

namespace tess::skin {

struct NamedCode {
    int code;
    const char16_t* name;
};

extern const NamedCode kButtonActions[];
extern const NamedCode kHorizontalAlignments[];
extern const NamedCode kVerticalAlignments[];

// The code named `name` in `table`; none for a name the table lacks.
std::optional<int> parse_code(const NamedCode* table, const std::u16string& name);

}  // namespace tess::skin
