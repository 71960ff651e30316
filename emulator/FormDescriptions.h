// The framework forms on the device's screen as they describe themselves
// (skin/forms/DescribeProtocol.h), for the script commands `describe`,
// `tap-control` and `expect-control`: every visible top-level window is asked, topmost first,
// and those that are forms answer.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/json/JsonLine.h"

namespace tess::emulator {

using FormDescription = json::Json;

// The descriptions of every visible form, topmost first.
std::vector<FormDescription> describe_forms();

// The screen point at the centre of the control PATH names (the form's
// skin name, then control names down through panels, dot-separated), or of
// its row `row` (a grid's, counted from 0 among all rows). Nothing, with
// `error` naming what is missing, for an unknown form or control or a row
// not on view.
std::optional<POINT> control_centre(const std::vector<FormDescription>& forms,
                                    const std::string& path, std::optional<int> row,
                                    std::string& error);

// The text the control PATH describes (an edit field's, a button's
// caption); nothing, with `error` saying why, for an unknown form or
// control or one that describes no text.
std::optional<std::string> control_text(const std::vector<FormDescription>& forms,
                                        const std::string& path, std::string& error);

}  // namespace tess::emulator
