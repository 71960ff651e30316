/*
 * Checks MySkin::Init, which reads a skin's XML and its picture sheet into key rectangles, text
 * areas, fonts, lens pictures and extra character pages. SkinDevice sets up a device with paths,
 * logging and the sheet; a test puts XML there, often built by small_skin, runs Init and compares
 * fields, lookups and log lines. The program path outlives a device, so SkinDevice changes it on
 * construction and puts it back on destruction. Failures are told apart by their log lines, as
 * Init itself returns only a bool.
 */
#include "resources/skin/MySkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "common/log/Log.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"

using namespace tess;

namespace {

// Opening at the end makes tellg the file's size; seekg then goes back to the start for the read.
// The file has to exist, as the size is taken without a check.
std::string read_host_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Read once and kept for the whole run, since every SkinDevice writes a copy of it.
const std::string& sheet_png() {
    static const std::string bytes = read_host_file(TESS_SOURCE_DIR "/assets/keyboard.png");
    return bytes;
}

// A device at `dpi` with logging on, the resource folder holding the sheet
// "sheet" and whatever skin a test puts there.
class SkinDevice {
  public:
    // The order matters. The device member is built first, then the program path is set, and only
    // then are the application paths worked out. The log file is named after the program,
    // skintest.exe.txt, and needs /Temp to exist.
    explicit SkinDevice(int dpi = 96) : device_(overrides(dpi)) {
        device::Device::set_program_path(u"\\Windows\\skintest.exe");
        init_app_paths();
        test::make_folder(u"/Temp");
        HKEY key = nullptr;
        DWORD disposition = 0;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition);
        // Off first, so that the log starts anew in this device's file.
        for (const DWORD value : {0u, 1u}) {
            RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value);
            // Flushed within the loop, so that the log meets the value 0 before it is overwritten
            // with 1.
            get_log().flush();
        }
        RegCloseKey(key);
        test::put_bytes(resource_root() + u"sheet.png", sheet_png());
    }
    // The program path is static and would carry over into later tests. This body runs before the
    // device member is destroyed.
    ~SkinDevice() {
        device::Device::set_program_path(u"\\Windows\\tessarine.exe");
        init_app_paths();
    }

    void put_skin(const std::string& xml, const std::u16string& name = u"skin.xml") {
        test::put_bytes(resource_root() + name, xml);
    }
    // The log so far, as text.
    std::u16string log() const {
        // A log that doesn't exist yet reads as empty text, so a search in it just fails.
        const std::string bytes = test::get_bytes(u"/Temp/skintest.exe.txt").value_or("");
        std::u16string text;
        // Starts at 2 to skip the byte order mark and joins two bytes at a time, low byte first:
        // 0x41 0x00 gives "A". The casts to unsigned char keep bytes from 0x80 up from turning
        // negative and spoiling the high half.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        return text;
    }
    // Finds the text anywhere in the log, so a test may give just the start of a line.
    bool logged(std::u16string_view line) const { return log().find(line) != std::u16string::npos; }

  private:
    // Static because it runs in the initialiser of device_, before that member exists. A density
    // other than 96 gets the screen with twice the width and height.
    static device::SettingsOverrides overrides(int dpi) {
        device::SettingsOverrides o;
        o.dpi = dpi;
        o.screen_width = dpi == 96 ? 240 : 480;
        o.screen_height = dpi == 96 ? 320 : 640;
        return o;
    }
    device::TestDevice device_;
};

// A skin of one 20 x 30 kind "k" (lens 40 x 60) and the lens pictures, with
// `rows` as the extra layout.
std::string small_skin(const std::string& rows, const std::string& kinds = "") {
    // Eight numbers are four points: the outer left top, the text area's left top, the text area's
    // right bottom and the outer right bottom. For k_n "10 0 12 2 28 26 30 30" the key is 30 - 10
    // = 20 wide and 30 high, and its text area starts 2, 2 inside it and is 16 x 24. The lens
    // numbers in z_n give 40 x 60 in the same way, and the three lens pictures are 100 x 100.
    return "<skin ImageFile=\"sheet\">"
           "<button_skins>"
           "<k k_n=\"10 0 12 2 28 26 30 30\" k_p=\"40 0 42 2 58 26 60 30\""
           " z_n=\"0 40 4 44 36 96 40 100\" z_p=\"50 40 54 44 86 96 90 100\"/>" +
           kinds +
           "</button_skins>"
           "<zoom_background border=\"0 128 0 128 100 228 100 228\""
           " border_mask=\"102 128 102 128 202 228 202 228\""
           " background_mask=\"204 128 204 128 304 228 304 228\"/>"
           "<extra_layout>" +
           rows + "</extra_layout></skin>";
}

const std::string kThreeKeys = "<row type=\"k\"><key>a</key><key>b</key><key>c</key></row>";

// A pair can be compared and printed by EXPECT_EQ without operators for SIZE.
std::pair<LONG, LONG> size_of(const Picture& picture) {
    const SIZE s = picture.size();
    return {s.cx, s.cy};
}

// Flattens a record in this order: the kind number, the lens rectangle, the keyboard rectangle,
// then the left top corners from k_n, k_p, z_n and z_p. The long literals in the tests below
// follow it.
std::vector<int32_t> values(const SkinKeyRecord& r) {
    const auto v = r.values();
    return {v.begin(), v.end()};
}

}  // namespace

TEST(MySkin, RowsOfAKindLieSideBySideAndRowBelowRow) {
    SkinDevice device;
    device.put_skin(small_skin(kThreeKeys + kThreeKeys));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    EXPECT_TRUE(skin.valid);
    ASSERT_EQ(skin.key_rows.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(skin.key_rows[r].size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const SkinKeyRecord& key = skin.key_rows[r][k];
            // A key's left edge is the sum of the widths before it in the row, and its top is the
            // sum of the row heights above: the last key lies at 40, 30.
            EXPECT_EQ(key.keyboard_rect, (SkinRect{20 * k, 30 * r, 20, 30}));
            EXPECT_EQ(key.zoom_rect, (SkinRect{40 * k, 60 * r, 40, 60}));
        }
    }
    // Kind 0, lens rectangle 80 60 40 60, keyboard rectangle 40 30 20 30, then the corners 10 0,
    // 40 0, 0 40 and 50 40 as they stand in the skin.
    EXPECT_EQ(values(skin.key_rows[1][2]), (std::vector<int32_t>{0, 80, 60, 40, 60, 40, 30, 20, 30,
                                                                 10, 0, 40, 0, 0, 40, 50, 40}));
    EXPECT_EQ(skin.keyboard_size(), (SkinPoint{60, 60}));
    EXPECT_EQ(skin.lens_keyboard_size(), (SkinPoint{120, 120}));
    // There is one area for each kind, not for each key, measured from the kind's own corner.
    EXPECT_EQ(skin.keyboard_text_areas, (std::vector<SkinTextArea>{{2, 2, 16, 24}}));
    EXPECT_EQ(skin.lens_text_areas, (std::vector<SkinTextArea>{{4, 4, 32, 52}}));
    EXPECT_EQ(skin.sheet_name, u"sheet");
    EXPECT_EQ(skin.file_name, u"skin.xml");
    // The first line is matched whole; the others stop after "0.", which leaves the digits that
    // follow open.
    for (const char16_t* line : {u"(MySkin::Init) skin.xml\n", u"(MySkin::Init) read skin nodes0.",
                                 u"(MySkin::Init) read background info0.",
                                 u"(MySkin::Init) read extra layout0.", u"(MySkin::Init)0."}) {
        EXPECT_TRUE(device.logged(line)) << std::string(line, line + 20).c_str();
    }
}

TEST(MySkin, RowsWithoutKeysAtTheEndDoNotShrinkTheKeyboard) {
    // Two rows of three keys, then what an editor may leave behind them.
    const struct {
        const char* what;
        std::string tail;
    } cases[] = {
        {"a comment", "<!-- more rows later -->"},
        {"an empty row", "<row type=\"k\"/>"},
        {"a processing instruction", "<?note?>"},
        {"an empty row and a comment", "<row/><!-- x -->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinDevice device;
        device.put_skin(small_skin(kThreeKeys + kThreeKeys + c.tail));
        MySkin skin;
        ASSERT_TRUE(skin.Init(u"skin.xml"));
        // What follows the keys does add rows, but empty ones. The size therefore has to come from
        // the last row that has keys, not simply from the last row.
        ASSERT_GT(skin.key_rows.size(), 2u);
        EXPECT_TRUE(skin.key_rows.back().empty());
        EXPECT_EQ(skin.keyboard_size(), (SkinPoint{60, 60}));
        EXPECT_EQ(skin.lens_keyboard_size(), (SkinPoint{120, 120}));
    }
    // An empty row between rows with keys: the last row still measures.
    SkinDevice device;
    device.put_skin(small_skin(kThreeKeys + "<row/>" + "<row type=\"k\"><key>d</key></row>"));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    // The width is that of the last row with keys, here a single key of 20, not that of the widest
    // row. The empty row adds no height: 30 + 30 = 60.
    EXPECT_EQ(skin.keyboard_size(), (SkinPoint{20, 60}));
}

TEST(MySkin, KeyTextsMakeTheExtraLayoutRows) {
    SkinDevice device;
    device.put_skin(
        small_skin("<row type=\"k\"><key>A</key><key with_shift=\"!\">1</key>"
                   "<key>space</key><key with_shift=\"x\"></key><key>&lt;</key></row>"
                   "<!-- an empty row -->"
                   "<row><key/><!-- 7 --><?pi?></row>"));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    // The word "space" becomes a blank. A key without text adds no character, so five keys give
    // the four characters "A1 <". The comment in the last row counts by its text with the blanks
    // around it dropped, and the processing instruction adds nothing.
    EXPECT_EQ(skin.extra_layout.rows, (std::vector<std::u16string>{u"A1 <", u"", u"7"}));
    // Here a key without with_shift adds a blank, so this row has one character for each key: five
    // in the first row and three in the last.
    EXPECT_EQ(skin.extra_layout.shifted_rows, (std::vector<std::u16string>{u" ! x ", u"", u"   "}));
    ASSERT_EQ(skin.key_rows.size(), 3u);
    EXPECT_EQ(skin.key_rows[0].size(), 5u);
    EXPECT_TRUE(skin.key_rows[1].empty());
    // A comment and a processing instruction are keys, of the row's kind.
    EXPECT_EQ(skin.key_rows[2].size(), 3u);
    // The row names no type, yet its keys have the size of "k". It is the third row but starts at
    // 30, because the empty row above has no height.
    EXPECT_EQ(skin.key_rows[2][2].keyboard_rect, (SkinRect{40, 30, 20, 30}));
}

TEST(MySkin, TheSecondExtraPageGivesCharactersForTheSameKeys) {
    // The first page's keys; the second page read by the same text rules,
    // its kinds and arrow names ignored: the keys stay the first page's.
    const std::string first = "<row type=\"k\"><key>a</key><key>b</key><key>c</key></row>";
    // An empty second page is present but has no rows, which differs from having no page. The
    // keyboard doesn't limit its text either: four characters are kept where the first page has
    // three keys.
    const struct {
        const char* what;
        std::string page;  // after the first page, inside "skin"
        bool present;
        std::vector<std::u16string> rows, shifted;
    } cases[] = {
        {"no second page", "", false, {}, {}},
        {"an empty one", "<extra_layout2/>", true, {}, {}},
        {"characters, blanks, an empty key and a function's name",
         "<extra_layout2><row type=\"k\"><key with_shift=\"\xC3\x80\">\xC3\xA0</key>"
         "<key>space</key><key with_shift=\"x\"></key><key>&amp;</key></row>"
         "<!-- an empty row --><row><key shift_type=\"up_arrow\">u</key></row>"
         "</extra_layout2>",
         true,
         {u"\u00E0 &", u"", u"u"},
         {u"\u00C0 x ", u"", u" "}},
        {"more rows and keys than the keyboard has",
         "<extra_layout2><row><key>1</key><key>2</key><key>3</key><key>4</key></row>"
         "<row><key>5</key></row></extra_layout2>",
         true,
         {u"1234", u"5"},
         {u"    ", u" "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinDevice device;
        std::string xml = small_skin(first);
        // Goes before the last closing tag, which puts the page next to the first one, inside the
        // root element.
        xml.insert(xml.rfind("</skin>"), c.page);
        device.put_skin(xml);
        MySkin skin;
        ASSERT_TRUE(skin.Init(u"skin.xml"));
        EXPECT_EQ(skin.extra_layout.rows, (std::vector<std::u16string>{u"abc"}));
        ASSERT_EQ(skin.key_rows.size(), 1u);
        EXPECT_EQ(skin.key_rows[0].size(), 3u);
        EXPECT_TRUE(skin.arrow_records.empty());
        // The up_arrow named on the second page leaves no trace: no place and no arrow record come
        // from it.
        EXPECT_FALSE(skin.key_place(u"up_arrow").has_value());
        ASSERT_EQ(skin.extra_layout2.has_value(), c.present);
        if (c.present) {
            EXPECT_EQ(skin.extra_layout2->rows, c.rows);
            EXPECT_EQ(skin.extra_layout2->shifted_rows, c.shifted);
            EXPECT_TRUE(device.logged(u"(MySkin::Init) read second extra page0."));
        }
    }
}

TEST(MySkin, PlacesArrowsAndKindNumbers) {
    const std::string arrow =
        "<up_arrow k_n=\"100 0 100 0 120 30 120 30\" k_p=\"130 0 130 0 150 30 150 30\""
        " z_n=\"100 40 100 40 140 100 140 100\" z_p=\"150 40 150 40 190 100 190 100\"/>";
    SkinDevice device;
    device.put_skin(
        small_skin("<row type=\"k\"><key>a</key><key shift_type=\"up_arrow\">b</key>"
                   "<key type=\"up_arrow\">c</key></row>" +
                       kThreeKeys,
                   arrow));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    EXPECT_EQ(skin.kind_names, (std::vector<std::u16string>{u"k", u"up_arrow"}));
    // The last key of a kind gives its place. Of the four "k" keys in the two rows, the third key
    // of the second row comes last.
    EXPECT_EQ(skin.key_place(u"k"), (KeyPos{1, 2}));
    // Only the key whose type is up_arrow counts. The key before it merely names up_arrow as its
    // shift_type and is still of kind "k".
    EXPECT_EQ(skin.key_place(u"up_arrow"), (KeyPos{0, 2}));
    EXPECT_EQ(skin.key_place(u"shift"), std::nullopt);
    // The arrow record: the rectangles of the key that names the arrow as
    // its shifted look, with the arrow's kind and faces.
    ASSERT_EQ(skin.arrow_records.count(u"up_arrow"), 1u);
    // The number 1 is the arrow's kind. The rectangles 40 0 40 60 and 20 0 20 30 are those of the
    // second key, while the four corners come from the up_arrow element.
    EXPECT_EQ(
        values(skin.arrow_records[u"up_arrow"]),
        (std::vector<int32_t>{1, 40, 0, 40, 60, 20, 0, 20, 30, 100, 0, 130, 0, 100, 40, 150, 40}));
    // An arrow record goes before the key at key_place: the key of type up_arrow stands at x 40,
    // but the record returned has x 20.
    EXPECT_EQ(skin.key_record(u"up_arrow"), skin.arrow_records[u"up_arrow"]);
    EXPECT_EQ(skin.key_record(u"k"), skin.key_rows[1][2]);
    EXPECT_EQ(skin.key_record(u"enter"), std::nullopt);
    EXPECT_EQ(skin.kind_number(u"up_arrow"), 1);
    // An unknown name gives 0, which is also the number of the first kind, so 0 doesn't prove that
    // the kind exists. The lookup also adds the name to kind_numbers.
    EXPECT_EQ(skin.kind_number(u"enter"), 0);
    EXPECT_EQ(skin.kind_numbers.count(u"enter"), 1u);
}

TEST(MySkin, FontsAndTheirDefaults) {
    struct Case {
        std::string attributes;
        std::u16string name;
        uint32_t keyboard, lens;
    };
    // Sizes are read from the front: leading blanks and a plus sign are accepted and text after
    // the digits is ignored, so " 18px" is 18. Without any digit, or with a number too large for
    // 32 bits, the default stays: 10 for the keyboard and 15 for the lens.
    const std::vector<Case> cases = {
        {"", u"Tahoma", 10, 15},
        {"font_name=\"Sans\" font_keyboard_size=\"+12\" font_zoom_size=\" 18px\"", u"Sans", 12, 18},
        {"font_keyboard_size=\"big\" font_zoom_size=\"-\"", u"Tahoma", 10, 15},
        {"font_keyboard_size=\"99999999999\" font_zoom_size=\"\"", u"Tahoma", 10, 15},
    };
    for (const Case& c : cases) {
        SkinDevice device;
        // The three lens attributes have to be there but may be empty; without them Init would
        // fail before the fonts could be compared.
        device.put_skin("<skin><button_skins " + c.attributes +
                        "/><zoom_background border=\"\" border_mask=\"\" background_mask=\"\"/>"
                        "</skin>");
        MySkin skin;
        EXPECT_TRUE(skin.Init(u"skin.xml")) << c.attributes;
        EXPECT_EQ(skin.font_name, c.name) << c.attributes;
        EXPECT_EQ(skin.keyboard_font_size, c.keyboard) << c.attributes;
        EXPECT_EQ(skin.lens_font_size, c.lens) << c.attributes;
        EXPECT_EQ(skin.resolution, u"unknown");
    }
}

TEST(MySkin, HighDensityDoublesKindPicturesButNeverTheLens) {
    SkinDevice device(192);
    device.put_skin(small_skin(kThreeKeys));
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    // The second key at double density: its left edge 20 becomes 40 on the keyboard and 40 becomes
    // 80 in the lens, and the corners on the sheet double too, 10 0 to 20 0 and 50 40 to 100 80.
    EXPECT_EQ(values(skin.key_rows[0][1]), (std::vector<int32_t>{0, 80, 0, 80, 120, 40, 0, 40, 60,
                                                                 20, 0, 80, 0, 0, 80, 100, 80}));
    EXPECT_EQ(skin.keyboard_text_areas, (std::vector<SkinTextArea>{{4, 4, 32, 48}}));
    EXPECT_EQ(size_of(skin.lens_border_mask), (std::pair<LONG, LONG>{100, 100}));
}

TEST(MySkin, FailuresStopLoadingWithTheirLogLines) {
    // The smallest complete lens, 1 x 1 pictures, so that a case which includes it fails for its
    // own reason and not for a missing lens.
    const std::string lens =
        "<zoom_background border=\"0 0 0 0 1 1 1 1\""
        " border_mask=\"0 0 0 0 1 1 1 1\""
        " background_mask=\"0 0 0 0 1 1 1 1\"/>";
    // Ten thousand rows opened inside each other and none closed; the XML has to be refused
    // without exhausting the stack.
    std::string deep;
    for (int i = 0; i < 10000; ++i) {
        deep += "<row>";
    }
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::u16string> lines;
    };
    // The lens cases add one attribute at a time, since Init checks border, border_mask and
    // background_mask in that order. The size cases sit at the 32-bit limit: one key of width
    // 2147483647 still fits, but a second beside it doesn't. From -2147483648 to 2147483647 the
    // width is 4294967295, too large for a single key. A key that is too large fails when rows are
    // laid out, a text area that is too large already when the kinds are read.
    const std::vector<Case> cases = {
        {"kind without k_p",
         "<skin ImageFile=\"sheet\"><button_skins><thin k_n=\"0 0 0 0 1 1 1 1\" z_n=\"\" "
         "z_p=\"\"/></button_skins>" +
             lens + "</skin>",
         {u"(MySkin::readSkinsNode) failed at node thin\n",
          u"Error(MySkin:Init) failed at readSkinsNode\n"}},
        {"comment among the kinds",
         "<skin ImageFile=\"sheet\"><button_skins><!-- x --></button_skins>" + lens + "</skin>",
         {u"(MySkin::readSkinsNode) failed at node #comment\n"}},
        {"instruction among the kinds",
         "<skin ImageFile=\"sheet\"><button_skins><?note x?></button_skins>" + lens + "</skin>",
         {u"(MySkin::readSkinsNode) failed at node note\n"}},
        {"missing sheet",
         "<skin ImageFile=\"nosuch\"><button_skins><k k_n=\"0 0 0 0 1 1 1 1\" k_p=\"\" z_n=\"\" "
         "z_p=\"\"/></button_skins>" +
             lens + "</skin>",
         {u"Error(MySkin::Init) !valid file \n", u"Error(MySkin:Init) failed at readSkinsNode\n"}},
        {"no lens pictures",
         "<skin ImageFile=\"sheet\"/>",
         {u"Error(MySkin:Init) <zoom_background> border attribute\n",
          u"Error(MySkin:Init) failed at readZoomBackgroundNode\n"}},
        {"no lens mask",
         "<skin><zoom_background border=\"\"/></skin>",
         {u"Error(MySkin:Init) <zoom_background> border_mask attribute\n"}},
        {"no background mask",
         "<skin><zoom_background border=\"\" border_mask=\"\"/></skin>",
         {u"Error(MySkin:Init) <zoom_background> background_mask attribute\n"}},
        {"lens border unloadable",
         "<skin ImageFile=\"nosuch\">" + lens + "</skin>",
         {u"Error(MySkin:Init) failed at zoom_background node\n"}},
        {"background mask unloadable",
         "<skin ImageFile=\"sheet\"><zoom_background border=\"0 0 0 0 1 1 1 1\""
         " border_mask=\"0 0 0 0 1 1 1 1\" background_mask=\"0 0 0 0 1 1 1 1 s other\"/></skin>",
         {u"Error(MySkin:Init) failed at zoom_background mask node\n"}},
        {"keys beyond any coordinate",
         small_skin("<row type=\"wide\"><key/><key/></row>",
                    "<wide k_n=\"0 0 0 0 0 0 2147483647 1\" k_p=\"\" z_n=\"\" z_p=\"\"/>"),
         {u"Error(MySkin:Init) failed at readExtraLayout\n"}},
        {"a key wider than any coordinate",
         small_skin("<row type=\"wide\"><key/></row>",
                    "<wide k_n=\"-2147483648 0 -2147483648 0 -2147483648 0 2147483647 1\""
                    " k_p=\"\" z_n=\"\" z_p=\"\"/>"),
         {u"Error(MySkin:Init) failed at readExtraLayout\n"}},
        {"a text area wider than any coordinate",
         small_skin("",
                    "<wide k_n=\"-2147483648 0 2147483647 0 0 0 0 0\" k_p=\"\" z_n=\"\""
                    " z_p=\"\"/>"),
         {u"Error(MySkin:Init) failed at readSkinsNode\n"}},
        {"not xml", "this is not a skin", {u"Error(MySkin::Init) cannot create XML "}},
        {"cut short",
         small_skin(kThreeKeys).substr(0, 200),
         {u"Error(MySkin::Init) cannot create XML "}},
        {"deeply nested",
         "<skin><extra_layout>" + deep,
         {u"Error(MySkin::Init) cannot create XML "}},
    };
    for (const Case& c : cases) {
        // A new device for each case starts a new log, so a line found below can't stem from an
        // earlier case.
        SkinDevice device;
        device.put_skin(c.xml);
        MySkin skin;
        EXPECT_FALSE(skin.Init(u"skin.xml")) << c.what;
        EXPECT_FALSE(skin.valid) << c.what;
        for (const std::u16string& line : c.lines) {
            EXPECT_TRUE(device.logged(line)) << c.what;
        }
    }
}

TEST(MySkin, MissingFileNamesItsPath) {
    SkinDevice device;
    MySkin skin;
    EXPECT_FALSE(skin.Init(u"good_skin.xml"));
    // The log gives the full device path with backslashes. The resource folder lies under Program
    // Files, although this test's program path is in \Windows.
    EXPECT_TRUE(
        device.logged(u"Error(MySkin::Init) cannot create XML \\Program Files\\OLMO\\"
                      u"Tessarine\\resources\\good_skin.xml\n"));
}

TEST(MySkin, AbsentSectionsAreNoFailure) {
    SkinDevice device;
    // Of the sections only zoom_background is given; kinds and rows may be absent. Even a
    // background_mask that isn't eight numbers is no failure here.
    device.put_skin(
        "<skin ImageFile=\"sheet\"><zoom_background border=\"0 0 0 0 1 1 1 1\""
        " border_mask=\"0 0 0 0 9 9 9 9\" background_mask=\"x\"/></skin>");
    MySkin skin;
    ASSERT_TRUE(skin.Init(u"skin.xml"));
    EXPECT_TRUE(skin.key_rows.empty());
    EXPECT_TRUE(skin.kind_names.empty());
    EXPECT_FALSE(skin.extra_layout2.has_value());
    // Without any row there is nothing to measure, and the size is zero.
    EXPECT_EQ(skin.keyboard_size(), (SkinPoint{0, 0}));
    EXPECT_EQ(size_of(skin.lens_border_mask), (std::pair<LONG, LONG>{9, 9}));
}

// The skin that ships: valid on both densities, with the shape the keyboard
// relies on.
TEST(MySkin, TheShippedSkinLoadsOnBothDensities) {
    for (const int dpi : {96, 192}) {
        SkinDevice device(dpi);
        // Both sheets are laid at either density, so that Init has to pick the one that fits. The
        // file names are plain ASCII, which lets each char be widened directly to a char16_t.
        for (const char* f : {"good_skin.xml", "keyboard.png", "keyboard_x2.png"}) {
            test::put_bytes(resource_root() + std::u16string(f, f + std::strlen(f)),
                            read_host_file(std::string(TESS_SOURCE_DIR "/assets/") + f));
        }
        MySkin skin;
        ASSERT_TRUE(skin.Init(u"good_skin.xml")) << dpi;
        const int f = dpi == 96 ? 1 : 2;
        // The keyboard is exactly as wide as the simulated screen, 240 or 480.
        EXPECT_EQ(skin.keyboard_size(), (SkinPoint{240 * f, 80 * f}));
        EXPECT_EQ(skin.lens_keyboard_size(), (SkinPoint{480 * f, 160 * f}));
        EXPECT_EQ(size_of(skin.lens_border_mask), (std::pair<LONG, LONG>{100, 100}));
        ASSERT_EQ(skin.key_rows.size(), 4u);
        // The three character rows have as many characters as keys, with and without shift, so
        // that a character's index is also its key's index.
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(skin.key_rows[r].size(), 11u);
            EXPECT_EQ(skin.extra_layout.rows[r].size(), 11u);
            EXPECT_EQ(skin.extra_layout.shifted_rows[r].size(), 11u);
        }
        EXPECT_EQ(skin.key_rows[3].size(), 6u);
        // Each place is a row and an index in it, both from 0. The last row holds the six function
        // keys, and the arrows form a cluster with up_arrow directly above down_arrow.
        const std::vector<std::pair<std::u16string, KeyPos>> places = {
            {u"up_arrow", {1, 5}},    {u"left_arrow", {2, 4}}, {u"down_arrow", {2, 5}},
            {u"right_arrow", {2, 6}}, {u"shift", {3, 0}},      {u"extra", {3, 1}},
            {u"layout", {3, 2}},      {u"space", {3, 3}},      {u"backspace", {3, 4}},
            {u"enter", {3, 5}}};
        for (const auto& [name, place] : places) {
            EXPECT_EQ(skin.key_place(name), place) << dpi;
            ASSERT_TRUE(skin.key_record(name)) << dpi;
            // The record may come from an arrow record or from a key row; either way its type has
            // to match the number of the kind asked for.
            EXPECT_EQ(skin.key_record(name)->type, skin.kind_number(name));
        }
        EXPECT_EQ(skin.kind_number(u"char"), 0);
    }
}
