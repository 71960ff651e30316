/*
 * Runs the text, layout, registry and language subcommands on a test device and compares the line
 * each one prints. ToolDevice holds one device root for a whole test, so what one run writes is
 * there for the next and the order of the runs matters. Its run method returns the answer, or the
 * status with the error text, and keeps the standard error in last_err. Layout and language files
 * are put in place as UTF-16 before the runs that read them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "resources/languages/Languages.h"
#include "resources/layouts/LayoutFiles.h"
#include "tools/tessarine/JsonValue.h"
#include "tools/tessarine/Tool.h"

namespace {

class ToolDevice {
  public:
    // A device root with the resources' layout folder, or an empty one.
    explicit ToolDevice(bool with_layouts = true) {
        // With false the root has no layout folder, as on a device where the program has never
        // started.
        if (with_layouts) {
            tess::test::make_folder(tess::layouts_folder());
        }
    }

    // The one line the tool prints, or "status N: stderr" when it fails.
    std::string run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", device_.root().string()});
        std::ostringstream out, err;
        int status = tess::tool::run_tool(args, out, err);
        // Kept before the status is looked at, because a successful run may also report changes on
        // the standard error.
        last_err = err.str();
        if (status != 0) {
            return "status " + std::to_string(status) + ": " + err.str();
        }
        return out.str();
    }
    // What the last run wrote on the standard error.
    std::string last_err;
    // The name is appended to the folder's path as it stands, and the text is encoded as UTF-16 on
    // the way.
    void put(const std::u16string& file, const std::u16string& text) {
        tess::test::put_bytes(tess::layouts_folder() + file, tess::test::utf16_file(text));
    }
    void put_language(const std::u16string& file, const std::u16string& text) {
        tess::test::put_bytes(tess::languages_folder() + file, tess::test::utf16_file(text));
    }
    // The bytes as they are on the device, not decoded, so the tests compare them with
    // utf16_file(...).
    std::optional<std::string> language_choice() {
        return tess::test::get_bytes(tess::language_settings_path());
    }

  private:
    tess::device::TestDevice device_;
};

}  // namespace

TEST(ToolSubcommands, KvPrintsTheTableInOrder) {
    ToolDevice tool;
    tool.put(u"x.lay", u"b \u00e9\"\\\nline1 @q\nshort en\n");
    const char* expected = R"({"loaded":true,"entries":[["b","\u00e9\"\\"],)"
                           R"(["line1","@q"],["short","en"]]})"
                           "\n";
    EXPECT_EQ(tool.run({"kv", "%program_files%/OLMO/Tessarine/resources/layouts/x.lay"}), expected);
    // The same file with backslashes and in other letter cases: device paths are matched without
    // regard to either.
    EXPECT_EQ(tool.run({"kv", "%program_files%\\olmo\\TESSARINE\\resources\\layouts\\X.LAY"}),
              expected);
    // A missing file is an answer with status 0, not a failure.
    EXPECT_EQ(tool.run({"kv", "/missing.ini"}), "{\"loaded\":false,\"entries\":[]}\n");
    // "status 2:" has nine characters; the wording of the message after it is left open.
    EXPECT_EQ(tool.run({"kv"}).substr(0, 9), "status 2:");
}

TEST(ToolSubcommands, AnyTextPrintsAsOneAsciiLineThatTheToolReadsBack) {
    ToolDevice tool;
    // Control characters, characters beyond ASCII and the BMP, and lone
    // surrogates, which strict JSON readers refuse as escapes.
    const std::u16string value = u"\x01\t\x1b\x7f\u00e9\u2028\U0001F600 \xd800-\xdc00";
    tool.put(u"x.lay", u"k " + value + u"\n\xdbff v\n");
    const std::string out =
        tool.run({"kv", "%program_files%/OLMO/Tessarine/resources/layouts/x.lay"});
    ASSERT_FALSE(out.empty());
    // The first newline is also the last character, so the whole answer is one line.
    EXPECT_EQ(out.find('\n'), out.size() - 1);
    for (char c : out.substr(0, out.size() - 1)) {
        EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " in " << out;
    }
    EXPECT_EQ(out, R"({"loaded":true,"entries":[["k","\u0001\t\u001b\u007f\u00e9\u2028)"
                   R"(\ud83d\ude00 \ufffd-\ufffd"],["\ufffd","v"]]})"
                   "\n");
    const auto back = tess::tool::parse_json(out);
    ASSERT_TRUE(back.has_value());
    const tess::tool::JsonValue* entries = back->member("entries");
    // An ASSERT, because the indexing below would run past the array if entries were missing.
    ASSERT_TRUE(entries != nullptr && entries->array.size() == 2);
    EXPECT_EQ(entries->array[0].array[1].string,
              u"\x01\t\x1b\x7f\u00e9\u2028\U0001F600 \ufffd-\ufffd");
}

TEST(ToolSubcommands, LayoutsAndTheKeyboardsChoices) {
    ToolDevice tool;
    // The layout folder is still empty at this point, and English is offered all the same.
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"english\"}\n");
    EXPECT_EQ(tool.run({"layouts"}), "{\"layouts\":[[\"english\",true]]}\n");
    EXPECT_EQ(
        tool.run({"layout", "english"}),
        R"({"name":"english","short":"en","rows":["@qwertyuiop","/asdfghjkl'","!?zxcvbnm,."],)"
        R"("shifted":["@QWERTYUIOP","/ASDFGHJKL'","!?ZXCVBNM,."]})"
        "\n");
    // The list names zz first, yet aa is the first layout: the choice goes by name and not by the
    // order in the file. next-layout wraps from zz back to aa.
    tool.put(u"layouts.ini", u"zz= \naa= \n");
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"aa\"}\n");
    EXPECT_EQ(tool.run({"next-layout", "aa"}), "{\"layout\":\"zz\"}\n");
    EXPECT_EQ(tool.run({"next-layout", "zz"}), "{\"layout\":\"aa\"}\n");
    // An unknown layout is answered with empty rows and status 0.
    EXPECT_EQ(tool.run({"layout", "missing"}),
              R"({"name":"missing","short":"","rows":["","",""],"shifted":["","",""]})"
              "\n");
    // The run before this one had a side effect: asking for a missing layout rewrote layouts.ini,
    // so aa and zz no longer lead.
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"english\"}\n");
}

TEST(ToolSubcommands, RegGetAndSet) {
    ToolDevice tool;
    const std::string key = "HKEY_CURRENT_USER\\Software\\OLMO";
    // A value that was never set has null for its type too, which tells it apart from the empty
    // string set further down.
    EXPECT_EQ(tool.run({"reg", "get", key, "Log"}), "{\"type\":null,\"value\":null}\n");
    // The largest 32-bit number, printed without a sign.
    EXPECT_EQ(tool.run({"reg", "set", key, "Log", "dword", "4294967295"}),
              "{\"type\":\"dword\",\"value\":4294967295}\n");
    // A separate run reads the number back, so set has stored it on the device and not merely
    // echoed it.
    EXPECT_EQ(tool.run({"reg", "get", key, "Log"}), "{\"type\":\"dword\",\"value\":4294967295}\n");
    EXPECT_EQ(tool.run({"reg", "set", key, "Name", "sz", "caf\xc3\xa9 \""}),
              "{\"type\":\"sz\",\"value\":\"caf\\u00e9 \\\"\"}\n");
    EXPECT_EQ(tool.run({"reg", "set", key, "Empty", "sz", ""}),
              "{\"type\":\"sz\",\"value\":\"\"}\n");
    // In order: no value name, a root key in small letters, a number one above the largest, a
    // negative number, an unknown type and an unknown verb.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"reg", "get", key},
                                               {"reg", "get", "hkey_current_user\\x", "Log"},
                                               {"reg", "set", key, "Log", "dword", "4294967296"},
                                               {"reg", "set", key, "Log", "dword", "-1"},
                                               {"reg", "set", key, "Log", "qword", "1"},
                                               {"reg", "put", key, "Log"}}) {
        EXPECT_EQ(tool.run(bad).substr(0, 9), "status 2:") << bad[1];
    }
}

TEST(ToolSubcommands, ChangesTheSystemsRulesMakeAreToldOnTheStandardError) {
    ToolDevice tool;
    tool.put(u"layouts.ini", u"aa= \n");
    tool.put(u"aa.lay", u"short a\nline1 q\n");
    EXPECT_EQ(tool.run({"layout", "aa"}).substr(0, 13), "{\"name\":\"aa\",");
    // The layout is both listed and present as a file, so reading it changes nothing and nothing
    // is reported.
    EXPECT_EQ(tool.last_err, "");
    // A missing layout makes the keyboard fall back to English and say so
    // in its files.
    tool.run({"layout", "missing"});
    // Each changed file has a line of its own, "rewrote" for one that was there and "created" for
    // a new one. The two are searched for separately, so their order is left open.
    EXPECT_NE(tool.last_err.find("tessarine-tool layout: the system's rules changed the device: "
                                 "rewrote \\Program Files\\OLMO\\Tessarine\\resources\\"
                                 "layouts\\layouts.ini\n"),
              std::string::npos)
        << tool.last_err;
    EXPECT_NE(tool.last_err.find("created \\Program Files\\OLMO\\Tessarine\\resources\\"
                                 "layouts\\english.lay\n"),
              std::string::npos)
        << tool.last_err;
    // Writing is what reg set is for: nothing to tell.
    tool.run({"reg", "set", "HKEY_CURRENT_USER\\Software\\OLMO", "X", "dword", "1"});
    EXPECT_EQ(tool.last_err, "");
}

TEST(ToolSubcommands, LanguagesOfAnEmptyDeviceAreWhatTheProgramsFirstStartShows) {
    ToolDevice tool(false);
    EXPECT_EQ(tool.run({"languages"}), R"({"current":"english","languages":["english"]})"
                                       "\n");
    // Listing the languages is not a pure read: with no choice saved, it writes the English one.
    EXPECT_EQ(tool.language_choice(), tess::test::utf16_file(u"language english\n"));
}

TEST(ToolSubcommands, LanguagesAsTheSettingsProgramListsAndSavesThem) {
    ToolDevice tool;
    tess::test::make_folder(tess::languages_folder());
    // The file's capital is lost in the list, which shows german.
    tool.put_language(u"German.lng", u"ok_text OK\n");
    tool.put_language(u"english.lng", u"ok_text OK\n");
    // No choice yet: the program's start writes English first.
    EXPECT_EQ(tool.run({"languages"}), R"({"current":"english","languages":["english","german"]})"
                                       "\n");
    EXPECT_EQ(tool.language_choice(), tess::test::utf16_file(u"language english\n"));
    EXPECT_NE(tool.last_err.find("created \\Program Files\\OLMO\\Tessarine\\resources\\lng\\"
                                 "lng.ini"),
              std::string::npos)
        << tool.last_err;

    struct Case {
        std::string name, answer;
        std::u16string saved;
    };
    // The cases share one device, so each one must replace the choice saved by the case before it.
    // The name is saved in small letters, and "file" tells whether a language file was found for
    // it.
    const std::vector<Case> cases = {
        {"GERMAN", R"({"saved":"german","file":true})", u"language german\n"},
        // A language whose file is gone is saved all the same.
        {"french", R"({"saved":"french","file":false})", u"language french\n"},
        // A name that would lead out of the folder is never read.
        {"../german", R"({"saved":"../german","file":false})", u"language ../german\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tool.run({"language-switch", c.name}), c.answer + "\n") << c.name;
        EXPECT_EQ(tool.language_choice(), tess::test::utf16_file(c.saved)) << c.name;
        // Saving the choice is what language-switch is for, so it is not reported as a change,
        // unlike the file that languages created above.
        EXPECT_EQ(tool.last_err, "") << c.name;
    }
    tool.run({"language-switch", "german"});
    // A choice written by hand in capitals is used as it is and listed in
    // lower case.
    tess::test::put_bytes(tess::language_settings_path(), "language GERMAN\n");
    // The current language leads the list: german stands first here, where english did before. The
    // choice was written as plain bytes this time, so a file that is not UTF-16 is read as well.
    EXPECT_EQ(tool.run({"languages"}), R"({"current":"GERMAN","languages":["german","english"]})"
                                       "\n");
    EXPECT_EQ(tool.run({"language-switch"}).substr(0, 9), "status 2:");
}
