/*
 * Checks how the interface language is chosen, listed and saved, by running the language functions
 * against the folder of a simulated device. LanguageDevice holds a fresh device for a test and
 * makes the language folder; a test puts UTF-16 files there, calls a function and compares the
 * bytes of lng.ini afterwards. The functions take no device argument, so the device object has to
 * be alive while they run.
 */
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"
#include "resources/languages/Languages.h"

using namespace tess;

namespace {

class LanguageDevice {
  public:
    LanguageDevice() { test::make_folder(languages_folder()); }
    void put(const std::u16string& file, const std::u16string& text) {
        test::put_bytes(languages_folder() + file, test::utf16_file(text));
    }
    std::optional<std::string> get(const std::u16string& file) {
        return test::get_bytes(languages_folder() + file);
    }

  private:
    device::TestDevice device_;
};

}  // namespace

TEST(Languages, FirstStartWritesEnglish) {
    LanguageDevice device;
    EXPECT_EQ(startup_language(), u"english");
    EXPECT_EQ(device.get(u"lng.ini"), test::utf16_file(u"language english\n"));
    // A file with other keys but no "language" is replaced as well.
    device.put(u"lng.ini", u"colour blue\n");
    EXPECT_EQ(startup_language(), u"english");
    EXPECT_EQ(device.get(u"lng.ini"), test::utf16_file(u"language english\n"));
}

TEST(Languages, HandWrittenCapitalsLoadAsWrittenAndListInLowerCase) {
    LanguageDevice device;
    device.put(u"lng.ini", u"language GERMAN\n");
    device.put(u"german.lng", u"ok_text OK\n");
    device.put(u"english.lng", u"ok_text OK\n");
    // The value comes back with the capitals of lng.ini, while the list below holds it in lower
    // case and merges it with german.lng into one entry.
    EXPECT_EQ(startup_language(), u"GERMAN");
    std::vector<std::u16string> list = list_languages();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], u"german");
    EXPECT_EQ(list[1], u"english");
}

TEST(Languages, CurrentLanguageComesFirstEvenWithoutItsFile) {
    LanguageDevice device;
    device.put(u"lng.ini", u"language french\n");
    device.put(u"english.lng", u"a b\n");
    EXPECT_EQ(list_languages(), (std::vector<std::u16string>{u"french", u"english"}));
}

TEST(Languages, SwitchLoadsThenSavesAndRefusesNamesOutsideTheFolder) {
    LanguageDevice device;
    std::vector<std::u16string> loaded;
    auto load = [&](const std::u16string& path) { loaded.push_back(path); };

    switch_language(u"German", load);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], languages_folder() + u"German.lng");
    // The loader got the name as passed, "German.lng", but the saved choice is in lower case.
    EXPECT_EQ(device.get(u"lng.ini"), test::utf16_file(u"language german\n"));

    // Separators, dots, an empty name, a percent variable and a drive colon are each refused
    // before the loader is called.
    for (const char16_t* hostile :
         {u"../layouts/english", u"..", u"", u"%windows%x", u"a\\b", u"c:x"}) {
        loaded.clear();
        switch_language(hostile, load);
        EXPECT_TRUE(loaded.empty()) << "a hostile name reached the loader";
        EXPECT_FALSE(language_file_path(hostile));
    }
}

TEST(Languages, AMissingFolderIsMadeForTheChoiceAndNoChoiceIsNoEntry) {
    {
        device::TestDevice device;
        EXPECT_EQ(startup_language(), u"english");
        EXPECT_EQ(test::get_bytes(language_settings_path()),
                  test::utf16_file(u"language english\n"));
        EXPECT_EQ(list_languages(), (std::vector<std::u16string>{u"english"}));
    }
    {
        // A file where the folder should be: the choice cannot be written.
        device::TestDevice device;
        // A plain file takes the folder's name, so lng.ini has no place to go; the result is an
        // empty language, and the list leaves it out.
        test::put_bytes(resource_root() + u"lng", "x");
        EXPECT_EQ(startup_language(), u"");
        EXPECT_EQ(list_languages(), std::vector<std::u16string>{});
    }
}
