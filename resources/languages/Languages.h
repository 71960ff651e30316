// The interface language files: "lng/" + name + ".lng" under the resource
// folder, one per language, and "lng/lng.ini", whose key "language" names
// the one in use. Only the settings program reads them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tess {

std::u16string languages_folder();
std::u16string language_settings_path();

// The file of a language, or nothing when the name (read from a file or a
// chooser) could name a file outside "lng/"; such a language is missing.
std::optional<std::u16string> language_file_path(const std::u16string& name);

// The language at start-up: "lng/lng.ini" is created as "language english\n"
// (its folder too when missing) when it has no "language" key; then its
// value (empty if still absent: the write failed).
std::u16string startup_language();

// The current language in lower case first (none when there is no choice),
// then every other "*.lng" file's title in lower case, in search order.
std::vector<std::u16string> list_languages();

// Rewrites "lng/lng.ini" as "language " + name in lower case + "\n".
bool save_language(const std::u16string& name);

// The switch: the language's file goes to `load` (once per skin, by the
// caller) when it may be opened, then the choice is saved whatever `load`
// made of it.
void switch_language(const std::u16string& name,
                     const std::function<void(const std::u16string& path)>& load);

}  // namespace tess
