#include "resources/languages/Languages.h"

#include "common/paths/AppPaths.h"
#include "common/paths/EnumerateFiles.h"
#include "common/paths/FileCollector.h"
#include "common/paths/LetterCase.h"
#include "common/paths/MakeFolders.h"
#include "common/paths/Paths.h"
#include "common/paths/PlainName.h"
#include "common/text_files/KeyValueFile.h"
#include "common/text_files/RewriteTextFile.h"

namespace tess {

std::u16string languages_folder() {
    return resource_root() + u"lng/";
}

std::u16string language_settings_path() {
    return languages_folder() + u"lng.ini";
}

std::optional<std::u16string> language_file_path(const std::u16string& name) {
    if (!is_plain_name(name)) {
        return std::nullopt;
    }
    return languages_folder() + name + u".lng";
}

std::u16string startup_language() {
    std::u16string name;
    if (!KeyValueFile(language_settings_path()).get(u"language", name)) {
        // A device whose resources have no "lng/" yet: the choice is
        // remembered all the same, else every start would choose anew and
        // the list would begin with a language of no name.
        make_folders(languages_folder());
        rewrite_text_file(language_settings_path(), u"language english\n");
    }
    return KeyValueFile(language_settings_path()).get(u"language", u"");
}

std::vector<std::u16string> list_languages() {
    FileCollector found;
    enumerate_files(languages_folder(), u"*.lng", u"", false, found);
    const std::u16string current =
        lower_case(KeyValueFile(language_settings_path()).get(u"language", u""));
    std::vector<std::u16string> list;
    // No choice at all (it could not be written) is no language to pick.
    if (!current.empty()) {
        list.push_back(current);
    }
    for (const std::u16string& path : found.files) {
        std::u16string name = lower_case(file_title(path));
        if (name != current) {
            list.push_back(std::move(name));
        }
    }
    return list;
}

bool save_language(const std::u16string& name) {
    return rewrite_text_file(language_settings_path(), u"language " + lower_case(name) + u"\n");
}

void switch_language(const std::u16string& name,
                     const std::function<void(const std::u16string& path)>& load) {
    if (auto path = language_file_path(name)) {
        load(*path);
    }
    save_language(name);
}

}  // namespace tess
