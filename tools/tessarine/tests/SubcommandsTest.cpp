#include <gtest/gtest.h>

#include <sstream>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "resources/layouts/LayoutFiles.h"
#include "tools/tessarine/Tool.h"

namespace {

class ToolDevice {
  public:
    ToolDevice() { tess::test::make_folder(tess::layouts_folder()); }

    // The one line the tool prints, or "status N: stderr" when it fails.
    std::string run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", device_.root().string()});
        std::ostringstream out, err;
        int status = tess::tool::run_tool(args, out, err);
        if (status != 0) {
            return "status " + std::to_string(status) + ": " + err.str();
        }
        return out.str();
    }
    void put(const std::u16string& file, const std::u16string& text) {
        tess::test::put_bytes(tess::layouts_folder() + file, tess::test::utf16_file(text));
    }

  private:
    tess::device::TestDevice device_;
};

}  // namespace

TEST(ToolSubcommands, KvPrintsTheTableInOrder) {
    ToolDevice tool;
    tool.put(u"x.lay", u"b \u00e9\"\\\nline1 @q\nshort en\n");
    const char* expected = R"({"loaded":true,"entries":[["b","\u00e9\u0022\u005c"],)"
                           R"(["line1","@q"],["short","en"]]})"
                           "\n";
    EXPECT_EQ(tool.run({"kv", "%program_files%/OLMO/Tessarine/resources/layouts/x.lay"}), expected);
    EXPECT_EQ(tool.run({"kv", "%program_files%\\olmo\\TESSARINE\\resources\\layouts\\X.LAY"}),
              expected);
    EXPECT_EQ(tool.run({"kv", "/missing.ini"}), "{\"loaded\":false,\"entries\":[]}\n");
    EXPECT_EQ(tool.run({"kv"}).substr(0, 9), "status 2:");
}

TEST(ToolSubcommands, LayoutsAndTheKeyboardsChoices) {
    ToolDevice tool;
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"english\"}\n");
    EXPECT_EQ(tool.run({"layouts"}), "{\"layouts\":[[\"english\",true]]}\n");
    EXPECT_EQ(
        tool.run({"layout", "english"}),
        R"({"name":"english","short":"en","rows":["@qwertyuiop","/asdfghjkl'","!?zxcvbnm,."],)"
        R"("shifted":["@QWERTYUIOP","/ASDFGHJKL'","!?ZXCVBNM,."]})"
        "\n");
    tool.put(u"layouts.ini", u"zz= \naa= \n");
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"aa\"}\n");
    EXPECT_EQ(tool.run({"next-layout", "aa"}), "{\"layout\":\"zz\"}\n");
    EXPECT_EQ(tool.run({"next-layout", "zz"}), "{\"layout\":\"aa\"}\n");
    EXPECT_EQ(tool.run({"layout", "missing"}),
              R"({"name":"missing","short":"","rows":["","",""],"shifted":["","",""]})"
              "\n");
    EXPECT_EQ(tool.run({"first-layout"}), "{\"layout\":\"english\"}\n");
}

TEST(ToolSubcommands, RegGetAndSet) {
    ToolDevice tool;
    const std::string key = "HKEY_CURRENT_USER\\Software\\OLMO";
    EXPECT_EQ(tool.run({"reg", "get", key, "Log"}), "{\"type\":null,\"value\":null}\n");
    EXPECT_EQ(tool.run({"reg", "set", key, "Log", "dword", "4294967295"}),
              "{\"type\":\"dword\",\"value\":4294967295}\n");
    EXPECT_EQ(tool.run({"reg", "get", key, "Log"}), "{\"type\":\"dword\",\"value\":4294967295}\n");
    EXPECT_EQ(tool.run({"reg", "set", key, "Name", "sz", "caf\xc3\xa9 \""}),
              "{\"type\":\"sz\",\"value\":\"caf\\u00e9 \\u0022\"}\n");
    EXPECT_EQ(tool.run({"reg", "set", key, "Empty", "sz", ""}),
              "{\"type\":\"sz\",\"value\":\"\"}\n");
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
