// The property store on skins made by the compiler: form choice, the typed
// getters with their scale and defaults, translations, and the fatal
// reports for what a skin lacks.
#include "common/log/Gluck.h"
#include "skin/format/Properties.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/archive/ArchiveReader.h"
#include "common/images/Picture.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"
#include "common/tests/images/ImageFixtures.h"
#include "skin/format/DeviceClass.h"
#include "skin/format/WorkAreaQuery.h"
#include "platform/device/InputPanel.h"
#include "tools/skinc/SkinPacker.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"
#include "tools/skinc/StoredZipWriter.h"

using namespace tess;
using skin::Properties;

namespace {

// Turns skin source into the binary skin by parsing and then writing it. Both expectations are
// non-fatal, so after a compile error the test goes on with whatever the writer returned. The
// result is built from an iterator pair, not a C string, so the zero bytes in a skin survive.
std::string compile(std::string_view source) {
    auto parsed = skinc::parse_skin_source(source);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    auto written = skinc::write_skin(parsed.skin);
    EXPECT_FALSE(written.error) << written.error->message;
    return std::string(written.blob.begin(), written.blob.end());
}

// Decodes a UTF-16 little-endian file. Reading starts at 2, past the place of the byte order mark,
// and joins low byte and high byte, so FF FE 47 00 gives "G". The test `i + 1 < size` drops an odd
// last byte, and a file that could not be read gives an empty string.
std::u16string utf16(const std::optional<std::string>& bytes) {
    std::u16string out;
    if (bytes) {
        for (size_t i = 2; i + 1 < bytes->size(); i += 2) {
            out += static_cast<char16_t>(static_cast<uint8_t>((*bytes)[i]) |
                                         (static_cast<uint8_t>((*bytes)[i + 1]) << 8));
        }
    }
    return out;
}

// A device with a skin folder and the log switched on.
class SkinDevice {
  public:
    // The order matters: `device_` is built before this body runs, so the settings and files below
    // belong to the new device. The remembered device class is dropped so that it is asked again
    // under the overrides. The program path is set before the paths are initialised from it, and
    // the log file read by `log()` carries this program's name.
    explicit SkinDevice(device::SettingsOverrides o = {}) : device_(o) {
        skin::forget_device_class();
        device::Device::set_program_path(u"\\Windows\\panelconf.exe");
        init_app_paths();
        test::make_folder(u"/Temp");
        HKEY key = nullptr;
        DWORD on = 1, disposition = 0;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition);
        RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
        RegCloseKey(key);
    }
    // Runs while `device_` is still alive, since members are destroyed after the body. The program
    // path goes back to another name, so tests that run later in the same process do not inherit
    // panelconf.exe.
    ~SkinDevice() {
        skin::forget_device_class();
        device::Device::set_program_path(u"\\Windows\\tessarine.exe");
        init_app_paths();
    }
    // Stores the bytes below /skins and returns the device path that `Properties` is to open. The
    // name may hold a folder of its own, such as "elsewhere/moved.skin".
    std::u16string put(const std::u16string& name, const std::string& bytes) {
        std::u16string path = u"/skins/" + name;
        test::put_bytes(path, bytes);
        return path;
    }
    // Reads the file anew on each call, so it also sees what the child process of a death test
    // wrote there.
    std::u16string log() const { return utf16(test::get_bytes(u"/Temp/panelconf.exe.txt")); }

  private:
    device::TestDevice device_;
};

// Form variants share a name prefix, and a request names that prefix. The sizes are picked so that
// 240 x 268 and 480 x 536 each have an exact match, while the phone, the full-screen and the
// equal-sized form each test one further rule.
constexpr const char* kVariants = R"(skin v
resolution 240 320
form Settings
  point Size 240 268
form SettingsWide
  point Size 480 536
form SettingsSame
  point Size 240 268
form SettingsPhone
  point Size 100 100
  string Devices "S"
form SettingsFull
  point Size 240 320
  int Fullscreen 1
form Other
  point Size 1 1
)";

}  // namespace

// Checks which variant is picked for a requested prefix and work area, then what is logged when
// none fits. "SettingsS" and "Other" each begin just one form name, so those two cases test the
// prefix match without any competition.
TEST(Properties, FormChoiceBySizeDeviceAndFullScreen) {
    SkinDevice device;
    std::u16string path = device.put(u"v.skin", compile(kVariants));
    struct Case {
        SIZE work_area;
        const char16_t* form;
        const char16_t* chosen;
    };
    // "Settings" and "SettingsSame" are equal: the later of the pre-order walk
    // wins. "SettingsPhone" would fit but is for Smartphones only;
    // "SettingsFull" is measured against the full screen (240 x 320).
    for (const Case& c :
         {Case{{240, 268}, u"Settings", u"SettingsFull"},
          Case{{480, 536}, u"Settings", u"SettingsWide"},
          Case{{240, 268}, u"SettingsS", u"SettingsSame"}, Case{{120, 120}, u"Other", u"Other"}}) {
        Properties p(path, SIZE{240, 320}, c.work_area);
        // The name given is a prefix and the node returned may be another form, so the chosen name
        // is read back from the blob through the node.
        auto node = p.impl().form_node(c.form);
        ASSERT_TRUE(node);
        EXPECT_EQ(p.impl().blob().text(node->name), c.chosen) << c.work_area.cx;
    }
    // No variant of "SettingsW" fits 240 x 268: the fatal report lists every
    // form with what was judged of it.
    Properties p(path, SIZE{240, 320}, SIZE{240, 268});
    // The statement runs in a child process, because the report ends the process. The text goes to
    // the log file and not to the error stream, hence the empty pattern here and the reading of
    // the log afterwards.
    EXPECT_EXIT(p.impl().form_node(u"SettingsW"), testing::ExitedWithCode(tess::kGluckExitCode),
                "");
    std::u16string log = device.log();
    EXPECT_NE(log.find(u"has no form {SettingsW} for workarea_size=240 268"), std::u16string::npos);
    // A plus marks a form whose name begins with the requested prefix, a minus one that does not.
    // SettingsWide suits the device, but its 480 x 536 is too large for 240 x 268.
    EXPECT_NE(log.find(u"+SettingsWide Size=480 536 Devices= good_for_device\n"),
              std::u16string::npos);
    EXPECT_NE(log.find(u"-Settings\n"), std::u16string::npos);
}

// Uses a screen twice the skin's resolution to tell scaled values from unscaled ones, then follows
// one text through two translation files.
TEST(Properties, GettersScaleWhatIsGeometryAndTranslateTexts) {
    device::SettingsOverrides big;
    big.screen_width = 480;
    big.screen_height = 640;
    big.dpi = 192;
    SkinDevice device(big);
    std::u16string path = device.put(u"g.skin", compile(R"(skin g
resolution 240 320
form Main
  point Size 240 268
  control btnOk
    point Position -5 7
    int Width 7
    string Text "ok_text"
    string Label "two words"
    string Pointer HAND
    color TextColor 1 2 3 4
    font Font "10 1"
kind Bar
  int Width 3
)"));
    std::u16string lng = device.put(u"de.lng", test::utf16_file(u"ok_text Gut\n"));
    std::u16string lng2 = device.put(u"fr.lng", test::utf16_file(u"ok_text Bon\n"));
    Properties p(path, SIZE{480, 640}, SIZE{0, 0});
    ASSERT_TRUE(p.impl().valid());
    // 480 / 240 and 640 / 320 both give 2, so geometry is doubled.
    EXPECT_EQ(p.impl().scale(), 2);
    // A work area of 0 x 0 makes the store find its own. Here that is 640 - 104 = 536 high, which
    // is the form's 268 doubled.
    EXPECT_EQ(p.impl().work_area().cy, 640 - 2 * 52);

    // Scaling keeps the sign: -5 becomes -10 and 7 becomes 14.
    POINT pos = p.get_point(u"Main", u"btnOk", u"Position", POINT{0, 0});
    EXPECT_EQ(pos.x, -10);
    EXPECT_EQ(pos.y, 14);
    // The getter decides on scaling, not the property: the same Width of 7 is 14 as a length and
    // stays 7 as a count.
    EXPECT_EQ(p.get_length(u"Main", u"btnOk", u"Width", 0), 14);
    EXPECT_EQ(p.get_count(u"Main", u"btnOk", u"Width", 0), 7);
    EXPECT_EQ(p.get_count(u"Main", u"btnOk", u"Missing", 42), 42);
    // An empty form name looks the second name up among the kinds instead of the controls, and a
    // length found there is scaled too: 3 becomes 6.
    EXPECT_EQ(p.get_length(u"", u"Bar", u"Width", 0), 6);
    EXPECT_EQ(p.get_color(u"Main", u"btnOk", u"TextColor", {}).c,
              (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(p.get_cursor(u"Main", u"btnOk", u"Pointer", nullptr), LoadCursorW(nullptr, IDC_HAND));
    // "ok_text" names no cursor, so the caller's default comes back.
    EXPECT_EQ(p.get_cursor(u"Main", u"btnOk", u"Text", nullptr), nullptr);
    FontRef font = p.get_font(u"Main", u"btnOk", u"Font", FontRef());
    ASSERT_NE(font.desc(), nullptr);
    // The size stays 10 and the scale is carried beside it, unlike lengths, which are returned
    // already multiplied. The description "10 1" gives only the size and the bold flag; the face
    // falls back to Tahoma.
    EXPECT_EQ(font.desc()->size, 10);
    EXPECT_EQ(font.desc()->scale, 2);
    EXPECT_TRUE(font.desc()->bold);
    EXPECT_EQ(font.desc()->face, u"Tahoma");
    // Nothing asked, nothing reported.
    EXPECT_EQ(p.get_count(u"", u"", u"Width", 5), 5);

    // Without a loaded translation a text is returned as written in the skin.
    EXPECT_EQ(p.get_string(u"Main", u"btnOk", u"Text", u""), u"ok_text");
    EXPECT_TRUE(p.load_strings(lng));
    EXPECT_EQ(p.get_string(u"Main", u"btnOk", u"Text", u""), u"Gut");
    // A text with no entry in the translation file is returned unchanged.
    EXPECT_EQ(p.get_string(u"Main", u"btnOk", u"Label", u""), u"two words");
    // The caller's default is not translated, although "ok_text" has an entry in the loaded file.
    EXPECT_EQ(p.get_string(u"Main", u"btnOk", u"Missing", u"ok_text"), u"ok_text");

    struct Listener : skin::PropertiesListener {
        int reloads = 0;
        void reload_properties() override { ++reloads; }
    } listener;
    p.add_listener(&listener);
    // A failed load tells no listener. A successful one calls each registered listener once and
    // replaces the earlier texts, so "Gut" becomes "Bon".
    EXPECT_FALSE(p.load_strings(u"/skins/none.lng"));
    EXPECT_EQ(listener.reloads, 0);
    EXPECT_TRUE(p.load_strings(lng2));
    EXPECT_EQ(listener.reloads, 1);
    EXPECT_EQ(p.get_string(u"Main", u"btnOk", u"Text", u""), u"Bon");
    // `listener` was declared after `p` and so is destroyed first; taking it off the list keeps
    // the store from holding a dangling pointer.
    p.remove_listener(&listener);

    std::u16string log = device.log();
    EXPECT_NE(log.find(u"sizeof(PictureNode)=20\n"), std::u16string::npos);
    EXPECT_NE(log.find(u"static_capability_is_smartphone=PocketPC\n"), std::u16string::npos);
}

// Checks that a skin and its picture load from one archive, and that a skin whose picture is
// absent is rejected as a whole.
TEST(Properties, SkinInsideAStoredArchiveWithItsPicture) {
    SkinDevice device;
    // A 2 x 1 BMP of 24 bits, rows padded to 4 bytes.
    std::string bmp = std::string("BM") + std::string(4, '\0') + std::string(4, '\0') +
                      std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) +
                      std::string("\x02\0\0\0", 4) + std::string("\x01\0\0\0", 4) +
                      std::string("\x01\0\x18\0", 4) + std::string(24, '\0') +
                      std::string("\xff\0\0\0\xff\0\0\0", 8);
    skinc::StoredZipWriter zip;
    std::string blob = compile(R"(skin z
form Main
  control c
    picture Face face 0 0 0 0 2 1 2 1 stretch
)");
    // The entry is named differently from the archive, z.skin, and has its extension in capitals;
    // it must be recognised as the skin all the same.
    zip.add("Main.SKIN", std::vector<uint8_t>(blob.begin(), blob.end()));
    zip.add("face.bmp", std::vector<uint8_t>(bmp.begin(), bmp.end()));
    std::vector<uint8_t> archive = zip.finish();
    std::u16string path = device.put(u"z.skin", std::string(archive.begin(), archive.end()));
    Properties p(path, SIZE{240, 320}, SIZE{0, 0});
    ASSERT_TRUE(p.impl().valid()) << std::string(device.log().begin(), device.log().end());
    Picture face = p.get_picture(u"Main", u"c", u"Face", Picture());
    ASSERT_TRUE(face.has_bitmap());
    EXPECT_EQ(face.p3().x, 2);
    EXPECT_TRUE(face.stretch());

    // The same skin without its picture is invalid, with the picture's name in the log.
    skinc::StoredZipWriter bare;
    bare.add("Main.skin", std::vector<uint8_t>(blob.begin(), blob.end()));
    archive = bare.finish();
    path = device.put(u"bare.skin", std::string(archive.begin(), archive.end()));
    Properties q(path, SIZE{240, 320}, SIZE{0, 0});
    // Pictures are loaded while the store is constructed, so a missing one shows here before any
    // getter has asked for it.
    EXPECT_FALSE(q.impl().valid());
    EXPECT_NE(device.log().find(u"PropertiesImpl::PropertiesImpl picture failed to load {face}\n"),
              std::u16string::npos);
}

// Each fatal report ends the process with exit code 0, its text and key as
// the last line of the log.
TEST(PropertiesDeathTest, MissingPiecesAreFatalReports) {
    // The "fast" style forks and runs the statement at once in the child, which therefore sees the
    // device and the skin files already prepared here.
    GTEST_FLAG_SET(death_test_style, "fast");
    // A null `form` selects the broken skin file, and the question is then asked of Main.
    // `form_level` asks for a property of the form itself instead of one of its controls.
    struct Case {
        const char* what;
        const char16_t* form;
        const char16_t* control;
        bool form_level;
        const char16_t* report;
    };
    // A control asked for in a form that does not exist is reported as a missing control; the list
    // of forms appears only when the form itself is asked. Its 240 x 268 is the work area the
    // store found, 320 - 2 * 26 = 268 high.
    const Case cases[] = {
        {"control", u"Main", u"nope", false,
         u"Gluck: Skin file {/skins/m.skin} form {Main} has no control {nope} @ "
         u"report_no_control\n"},
        {"form of a control", u"Gone", u"c", false,
         u"Gluck: Skin file {/skins/m.skin} form {Gone} has no control {c} @ report_no_control\n"},
        {"kind", u"", u"NoKind", false,
         u"Gluck: Skin file {/skins/m.skin} has no kind {NoKind} @ report_no_form\n"},
        {"form", u"Gone", u"", true,
         u"Gluck: Skin file {/skins/m.skin} has no form {Gone} for workarea_size=240 268. list of "
         u"all forms:\n-Main\n @ report_no_form\n"},
        {"invalid skin", nullptr, u"c", false,
         u"Gluck: Skin file {/skins/bad.skin} was invalid, but no check_version performed @ "
         u"report_no_skin\n"},
    };
    for (const Case& c : cases) {
        SkinDevice device;
        device.put(u"m.skin", compile("skin m\nform Main\n  control c\n"));
        device.put(u"bad.skin", "not a skin");
        std::u16string path = c.form ? u"/skins/m.skin" : u"/skins/bad.skin";
        // The store is built inside the lambda, hence in the child. For the broken skin the
        // constructor returns normally, and the report comes with the first getter.
        auto ask = [&] {
            Properties p(path, SIZE{240, 320}, SIZE{0, 0});
            if (c.form_level) {
                p.get_form_count(c.form, u"x", 0);
            } else {
                p.get_count(c.form ? c.form : u"Main", c.control, u"x", 0);
            }
            std::exit(3);  // not reached when the report ends the process
        };
        EXPECT_EXIT(ask(), testing::ExitedWithCode(tess::kGluckExitCode), "") << c.what;
        std::u16string log = device.log();
        // Without this check a log shorter than the report would make the unsigned subtraction
        // below wrap, and substr would throw.
        ASSERT_GE(log.size(), std::char_traits<char16_t>::length(c.report)) << c.what;
        EXPECT_EQ(log.substr(log.size() - std::char_traits<char16_t>::length(c.report)), c.report)
            << c.what;
    }
}

// On a Pocket PC the soft keys depend on the system's major version, absent at 4 and present at 5,
// while a Smartphone has them at 4 already.
TEST(Properties, DeviceClassAndSoftKeyPlatform) {
    struct Case {
        tess::device::DeviceClass device_class;
        int os_major;
        bool smartphone, softkeys;
    };
    using tess::device::DeviceClass;
    for (const Case& c :
         {Case{DeviceClass::PocketPC, 4, false, false}, Case{DeviceClass::PocketPC, 5, false, true},
          Case{DeviceClass::Smartphone, 4, true, true}}) {
        device::SettingsOverrides o;
        o.device_class = c.device_class;
        o.os_major = c.os_major;
        // Its constructor drops the remembered device class, so each case is judged by its own
        // overrides and not by the previous answer.
        SkinDevice device(o);
        EXPECT_EQ(skin::is_smartphone(), c.smartphone);
        EXPECT_EQ(skin::is_softkey_platform(), c.softkeys);
    }
}

// A skin that cannot be read does not end the process when it is opened; it only leaves the store
// invalid.
TEST(Properties, UnreadableSkinsAreInvalidWithTheirLogLines) {
    SkinDevice device;
    Properties missing(u"/skins/none.skin", SIZE{240, 320}, SIZE{0, 0});
    EXPECT_FALSE(missing.impl().valid());
    EXPECT_NE(device.log().find(u"Error: skin [/skins/none.skin] failed to load\n"),
              std::u16string::npos);
    // An archive entry cut short: its header promises more than the file
    // holds, so the walk ends there and the file read whole is no skin.
    skinc::StoredZipWriter zip;
    zip.add("m.skin", std::vector<uint8_t>(600, 0));
    std::vector<uint8_t> archive = zip.finish();
    // A local header takes at least 30 bytes and the name "m.skin" 6 more, so at most 64 of the
    // promised 600 bytes remain.
    archive.resize(100);
    std::u16string path = device.put(u"cut.skin", std::string(archive.begin(), archive.end()));
    Properties cut(path, SIZE{240, 320}, SIZE{0, 0});
    EXPECT_FALSE(cut.impl().valid());
}

// The panel shortens the area only if it is shown, the caller asks for it, and the form is neither
// full-screen nor on a Smartphone. Then the height is the panel's top less 26, 214 - 26 = 188;
// otherwise a Pocket PC has 320 - 2 * 26 = 268.
TEST(Properties, WorkAreaFollowsAShownInputPanelOnAPocketPc) {
    SkinDevice device;
    struct Case {
        bool smartphone, full_screen, ask, shown;
        int height;
    };
    for (const Case& c :
         {Case{false, false, true, true, 214 - 26}, Case{false, false, false, true, 268},
          Case{false, false, true, false, 268}, Case{false, true, true, true, 320},
          Case{true, false, true, true, 320 - 2 * 27}}) {
        tess::device::InputPanel::publish(nullptr, {c.shown, RECT{0, 214, 240, 294}});
        skin::WorkArea area = skin::query_work_area(240, 320, c.smartphone, c.full_screen, c.ask);
        EXPECT_EQ(area.height, c.height);
        EXPECT_EQ(area.width, 240);
    }
    // The panel is published through a static call and outlives the loop, so it is withdrawn
    // before other tests run.
    tess::device::InputPanel::withdraw(nullptr);
}

namespace {

// The picture stands on the fourth line, which is the line the packer's errors are expected to
// name.
constexpr const char* kPackedSource = R"(skin z
form Main
  control c
    picture Face face 0 0 0 0 2 1 2 1 stretch
)";

// Lists the entries in the order they have in the archive; an empty name marks the end of the
// walk.
std::vector<std::string> entry_names(const std::u16string& path) {
    ArchiveReader archive;
    archive.open(path);
    std::vector<std::string> names;
    for (auto name = archive.next_entry(); !name.empty(); name = archive.next_entry()) {
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

// Compiles the source and packs it with the pictures found in /src. "moved.skin" is the name of
// the skin's own entry in the archive. A packing error is left in the result for the caller to
// check.
skinc::PackResult pack(std::string_view source) {
    auto parsed = skinc::parse_skin_source(source);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    auto written = skinc::write_skin(parsed.skin);
    return skinc::pack_skin(parsed.skin, written.blob, "moved.skin", test::host_of(u"/src"));
}

}  // namespace

// Checks which picture files are packed, under which names, and that the archive then works from a
// folder holding none of them.
TEST(Properties, APackedSkinCarriesItsPicturesWhereverItIsMoved) {
    SkinDevice device;
    test::Pixels face{2, 1, {0xff0000, 0x00ff00}};
    test::put_png(u"/src/face.png", face);
    test::put_bytes(u"/src/face.gif", "never packed: the loader takes the PNG beside the skin");
    test::put_bytes(u"/src/face_8.bmp", test::bmp24(test::Pixels::solid(2, 1, 0x808080)));
    test::put_png(u"/src/face_x2.png", test::Pixels::solid(4, 2, 0x0000ff));
    // face_x2 has both a _1 and a _8 companion, and only _1 is expected in the archive. The plain
    // face has just _8, so that one is packed.
    test::put_bytes(u"/src/face_x2_1.bmp", test::bmp24(test::Pixels::solid(4, 2, 0)));
    test::put_bytes(u"/src/face_x2_8.bmp", test::bmp24(test::Pixels::solid(4, 2, 0)));
    skinc::PackResult packed = pack(kPackedSource);
    ASSERT_FALSE(packed.error) << packed.error->message;
    std::u16string path = device.put(u"elsewhere/moved.skin",
                                     std::string(packed.archive.begin(), packed.archive.end()));
    EXPECT_EQ(entry_names(path), (std::vector<std::string>{"moved.skin", "face.bmp", "face_8.bmp",
                                                           "face_x2.bmp", "face_x2_1.bmp"}));
    ArchiveReader archive;
    archive.open(path);
    ASSERT_TRUE(archive.find_entry(u"face.bmp"));
    // The size and the read below refer to the entry that `find_entry` has just selected, so the
    // search must come first.
    std::string bmp(archive.entry_size(), '\0');
    archive.read(bmp.data(), static_cast<uint32_t>(bmp.size()));
    // Compares from byte 54 on, past the BMP headers: the PNG must have become a 24-bit BMP with
    // the same pixels.
    EXPECT_EQ(bmp.substr(54), test::bmp24(face).substr(54));

    // Nothing beside it: every picture comes from the archive.
    Properties p(path, SIZE{240, 320}, SIZE{0, 0});
    ASSERT_TRUE(p.impl().valid()) << std::string(device.log().begin(), device.log().end());
    EXPECT_TRUE(p.get_picture(u"Main", u"c", u"Face", Picture()).has_bitmap());
}

// Checks that a picture which is absent, of an unsuitable format or undecodable stops the packing,
// and that no archive is handed out with the error.
TEST(SkinPacker, WhatCannotBePackedIsRefusedWithItsLine) {
    SkinDevice device;
    struct Case {
        std::string file, bytes, message;
    };
    const std::vector<Case> cases = {
        {"", "", "picture \"face\" not found beside the source"},
        {"face.jpg", "\xff\xd8\xff",
         "picture \"face\": face.jpg is a JPEG, which the loader reads only beside a skin"},
        {"face.png", "\x89PNG\r\n\x1a\n", "picture \"face\": face.png does not decode: not a PNG"},
    };
    for (const Case& c : cases) {
        // Empties the source folder for every case; otherwise face.jpg would still lie beside
        // face.png in the case that follows it.
        std::filesystem::remove_all(test::host_of(u"/src"));
        test::make_folder(u"/src");
        if (!c.file.empty()) {
            test::put_bytes(u"/src/" + std::u16string(c.file.begin(), c.file.end()), c.bytes);
        }
        skinc::PackResult packed = pack(kPackedSource);
        ASSERT_TRUE(packed.error) << c.file;
        EXPECT_EQ(packed.error->line, 4) << c.file;
        // Only the start of the message is compared, so further details may follow it.
        EXPECT_EQ(packed.error->message.rfind(c.message, 0), 0u) << packed.error->message;
        EXPECT_TRUE(packed.archive.empty());
    }
}
