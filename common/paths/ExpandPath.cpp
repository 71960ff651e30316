/*
 * Replaces a macro at the start of a path with its value and turns forward slashes into
 * backslashes. normalise_path builds on that by dropping the trailing separator and lowering the
 * case, and same_path compares two such results purely as text.
 */
#include "common/paths/ExpandPath.h"

#include "common/paths/AppPaths.h"
#include "common/paths/LetterCase.h"
#include "common/paths/Paths.h"

namespace tess {

namespace {

struct Macro {
    std::u16string_view name;
    // Called only when the name matches, so the other macros cost no shell lookup.
    std::u16string (*value)();
};

// In the order they are tried; none is a prefix of another, so at most one
// applies.
const Macro macros[] = {
    {u"%app_full_name%", [] { return app_full_name(); }},
    {u"%app_path%", [] { return app_path(); }},
    {u"%app_name%", [] { return app_name(); }},
    {u"%my_documents%", [] { return get_special_folder(special_personal); }},
    {u"%windows%", [] { return get_special_folder(special_windows); }},
    {u"%startup%", [] { return get_special_folder(special_startup); }},
    {u"%programs%", [] { return get_special_folder(special_programs); }},
    {u"%start_menu%", [] { return get_special_folder(special_start_menu); }},
    {u"%program_files%", [] { return get_special_folder(special_program_files); }},
};

}  // namespace

std::u16string expand_path(const std::u16string& path) {
    std::u16string result;
    size_t consumed = 0;
    for (const Macro& macro : macros) {
        // Only the very start is tested, with case; a macro further along stays as plain text.
        if (std::u16string_view(path).starts_with(macro.name)) {
            result = macro.value();
            consumed = macro.name.size();
            break;
        }
    }
    result.reserve(result.size() + path.size() - consumed);
    // Slashes are changed only in the rest of the path, not in the macro's value. If the program
    // is demo.exe, "%app_name%.txt" gives consumed = 10 and the result "demo.exe.txt".
    for (size_t i = consumed; i < path.size(); ++i) {
        result += path[i] == u'/' ? u'\\' : path[i];
    }
    return result;
}

std::u16string normalise_path(const std::u16string& path) {
    return lower_case(strip_trailing_separator(expand_path(path)));
}

bool same_path(const std::u16string& a, const std::u16string& b) {
    return normalise_path(a) == normalise_path(b);
}

}  // namespace tess
