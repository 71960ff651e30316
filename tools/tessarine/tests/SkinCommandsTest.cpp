/*
 * Runs xmlskin, keymap and skin inside the test process and compares their JSON as text.
 * ShippedSkinDevice copies the real skin, its sheets and the English layout into a device root, so
 * the expected numbers come from those assets and change with them. Long answers are checked by
 * their beginning and by a few parts. Bad skins are written with put_bytes after the device is
 * made, since that call takes a device path and no root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "tools/tessarine/Tool.h"

namespace {

// A device root holding the shipped skin and its sheets at their device
// paths.
class ShippedSkinDevice {
  public:
    ShippedSkinDevice() {
        const auto resources =
            device_.root() / "Program Files" / "OLMO" / "Tessarine" / "resources";
        // Makes the resource folder as well, which the copies below need, since copy_file creates
        // no folders.
        std::filesystem::create_directories(resources / "layouts");
        for (const char* f :
             {"good_skin.xml", "keyboard.png", "keyboard_x2.png", "layouts/english.lay"}) {
            std::filesystem::copy_file(std::filesystem::path(TESS_SOURCE_DIR "/assets") / f,
                                       resources / f);
        }
        // The stream is a temporary and closes at the end of this statement, so the list is on
        // disk before the first run.
        std::ofstream(resources / "layouts" / "layouts.ini") << "english= \n";
    }
    std::string run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", device_.root().string()});
        std::ostringstream out, err;
        status = tess::tool::run_tool(args, out, err);
        return out.str();
    }
    // Holds the result of the latest run only; check it before running again.
    int status = -1;

  private:
    tess::device::TestDevice device_;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(XmlSkinCommand, PrintsTheShippedSkin) {
    ShippedSkinDevice device;
    const std::string out = device.run({"xmlskin"});
    ASSERT_EQ(device.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the answer
    // begins with the text. The first key record is compared number by number.
    EXPECT_EQ(out.rfind(R"({"valid":true,"sheet":"keyboard","font":["Tahoma",10,16],)"
                        R"("kinds":["char","edge","shift","extra","layout","space","backspace",)"
                        R"("enter","up_arrow","down_arrow","left_arrow","right_arrow"],)"
                        R"("rows":[[[1,0,0,42,40,0,0,21,20,24,0,24,22,46,44,46,86],)",
                        0),
              0u)
        << out;
    EXPECT_TRUE(has(out, R"("arrows":{"down_arrow":[9,)")) << out;
    EXPECT_TRUE(has(out, R"("extra":{"rows":["1234567890=",)")) << out;
    EXPECT_TRUE(has(out, R"("shifted":["!@#$%^&*()+",)")) << out;
    EXPECT_TRUE(has(out, R"("extra2":{"rows":["\u00e0\u00e2\u00e6\u00e7)")) << out;

    const std::string hidpi = device.run({"--dpi", "192", "--screen", "480x640", "xmlskin"});
    EXPECT_TRUE(has(hidpi, R"({"valid":true,)")) << hidpi;
    // Compared with the first run, the sizes and positions in pixels are doubled (42 to 84, 40 to
    // 80, 86 to 172), while the leading 1 stays as it is.
    EXPECT_TRUE(has(hidpi, R"("rows":[[[1,0,0,84,80,0,0,42,40,48,0,48,44,92,88,92,172],)"))
        << hidpi;
}

TEST(XmlSkinCommand, AnotherNameAndAMissingFile) {
    ShippedSkinDevice device;
    // A skin that does not load is still a full answer with status 0: valid is false, the lists
    // are empty and the font keeps a name and sizes. The doubled backslashes are JSON's own
    // escapes.
    EXPECT_EQ(device.run({"xmlskin", "nothing.xml"}),
              R"({"valid":false,"reason":"Error(MySkin::Init) cannot create XML )"
              R"(\\Program Files\\OLMO\\Tessarine\\resources\\nothing.xml",)"
              R"("sheet":"","font":["Tahoma",10,15],"kinds":[],"rows":[],)"
              R"("arrows":{},"extra":{"rows":[],"shifted":[]},"extra2":null})"
              "\n");
    EXPECT_EQ(device.status, 0);
    // Only the status counts here: two names are one more than xmlskin takes.
    device.run({"xmlskin", "a", "b"});
    EXPECT_EQ(device.status, 2);
}

TEST(KeymapCommand, KeysOnTheScreenAsThePanelIsPlaced) {
    struct Case {
        std::vector<std::string> options;
        std::string first, space;
    };
    // Rows are 20 high, so row 3 lies at 214 + 3 x 20 = 274. At 192 dpi all these numbers double:
    // 214 becomes 428 and 96 becomes 192. On the 320 x 240 screen the keys move right by 40 (96 to
    // 136) and up by 80 (214 to 134).
    const std::vector<Case> cases = {
        {{},
         R"({"row":0,"column":0,"kind":"edge","label":"@","x":0,"y":214,"w":21,"h":20})",
         R"({"row":3,"column":3,"kind":"space","label":"","x":96,"y":274,"w":72,"h":20})"},
        {{"--dpi", "192", "--screen", "480x640"},
         R"({"row":0,"column":0,"kind":"edge","label":"@","x":0,"y":428,"w":42,"h":40})",
         R"({"row":3,"column":3,"kind":"space","label":"","x":192,"y":548,"w":144,"h":40})"},
        // A wider screen centres the panel.
        {{"--screen", "320x240"},
         R"({"row":0,"column":0,"kind":"edge","label":"@","x":40,"y":134,)",
         R"("kind":"space","label":"","x":136,"y":194,)"},
    };
    for (const Case& c : cases) {
        // A new device for each case, so nothing that one run writes can reach the next.
        ShippedSkinDevice device;
        std::vector<std::string> args = c.options;
        args.push_back("keymap");
        const std::string out = device.run(args);
        ASSERT_EQ(device.status, 0);
        EXPECT_EQ(out.rfind(R"({"keys":[)" + c.first, 0), 0u) << out;
        EXPECT_TRUE(has(out, c.space)) << out;
        // These two keys are named without their positions, which lets one text serve all the
        // screens.
        EXPECT_TRUE(has(out, R"({"row":1,"column":5,"kind":"char","label":"g",)")) << out;
        EXPECT_TRUE(has(out, R"({"row":3,"column":2,"kind":"layout","label":"en",)")) << out;
    }
}

TEST(SkinCommand, ASkinThatDoesNotLoadSaysWhyInTheSystemsWords) {
    ShippedSkinDevice device;
    tess::test::put_bytes(u"/Temp/short.skin", "not a skin");
    tess::test::put_bytes(u"/Temp/huge.skin", "x");
    // One byte over the limit: 16 x 1048576 + 1 = 16777217.
    std::filesystem::resize_file(tess::test::host_of(u"/Temp/huge.skin"), (16u << 20) + 1);
    // An archive whose skin entry is 17 MiB (sparse as well).
    std::string entry = std::string("PK\x03\x04", 4) + std::string(14, '\0');
    // Both size fields, low byte first, hold 0x01100000, which is 17 MiB. The name's length after
    // them is 6, for "x.skin", and has to change with that name.
    entry += std::string("\0\0\x10\x01\0\0\x10\x01", 8) + std::string("\x06\0\0\0", 4);
    tess::test::put_bytes(u"/Temp/claim.skin", entry + "x.skin");
    // The file is made as long as its header claims: 30 bytes of header, 6 of name and 17 MiB of
    // data. The refusal then comes from the size and not from an archive cut short.
    std::filesystem::resize_file(tess::test::host_of(u"/Temp/claim.skin"),
                                 entry.size() + 6 + (17u << 20));
    struct Case {
        std::string path, reason;
    };
    for (const Case& c : std::vector<Case>{
             {"/Temp/none.skin", "Error: skin [/Temp/none.skin] failed to load"},
             {"/Temp/short.skin",
              "Error: skin [/Temp/short.skin] is not a skin: its header is too short or damaged"},
             {"/Temp/huge.skin", "Error: skin [/Temp/huge.skin] is larger than 16 MiB, not read"},
             {"/Temp/claim.skin", "Error: skin [/Temp/claim.skin] is larger than 16 MiB, not read"},
         }) {
        // The text stops at the "scale" key, so the reason must match to its last letter, while
        // the values after it are left open.
        EXPECT_EQ(device.run({"skin", c.path})
                      .rfind(R"({"valid":false,"reason":")" + c.reason + R"(","scale":)", 0),
                  0u)
            << c.path;
        EXPECT_EQ(device.status, 0);
    }
}
