// The compiler's output is the reader's first test: everything written must
// be found again, nothing else may be, and damage must stay inside the blob.
#include <gtest/gtest.h>

#include <random>

#include "skin/format/SkinBlob.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"

using tess::skin::PropertyType;
using tess::skin::SkinBlob;

namespace {

// Holds each of the six property types once in btnOk, plus the cases that are easy to get wrong: a
// negative coordinate, escaped quotes, a form name that begins another, and a picture named
// outside any form.
constexpr const char* kSource = R"(# a small skin
skin "Test skin"
devices PS
resolution 240 320
resolution 480 640
image bg
form Settings
  point Size 240 268
  string Devices "P"
  auto lblTitle Label
  auto picLogo Picture
  control btnOk
    point Position -5 7
    int Width 7
    string Text "ok_text"
    color TextColor 1 2 3
    picture Face button 0 0 4 4 20 20 24 24 stretch
    font Font "12 1 0 0 Tahoma"
  control btnCancel
    string Text "cancel \"quoted\""
form SettingsWide
  point Size 480 536
kind ScrollBar
  int Width 10
)";

// Compiles source to the blob's bytes. A failed expectation does not stop the test, so the bytes
// returned after an error may be unusable.
std::vector<uint8_t> compile(std::string_view source) {
    auto parsed = tess::skinc::parse_skin_source(source);
    EXPECT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
    auto written = tess::skinc::write_skin(parsed.skin);
    EXPECT_FALSE(written.error) << written.error->message;
    return written.blob;
}

}  // namespace

// Reads every part of the compiled sample back through the blob's primitives, including lookups
// that must find nothing.
TEST(SkinRoundTrip, EverythingWrittenIsFoundAgain) {
    std::vector<uint8_t> bytes = compile(kSource);
    SkinBlob blob(bytes);
    ASSERT_TRUE(blob.valid_header());
    EXPECT_EQ(blob.fixed_text(tess::skin::header::kName), u"Test skin");
    EXPECT_EQ(blob.device_letters(), u"PS");
    EXPECT_EQ(blob.resolutions()[1].width, 480u);
    // Two resolutions were written, so the slot after them has a width of zero.
    EXPECT_EQ(blob.resolutions()[2].width, 0u);

    auto names = blob.name_list();
    ASSERT_TRUE(names);
    // Names stand in the order of their first use: "bg" from the image statement is 0 and "button"
    // from the Face property is 1. The picture entry checked further down refers to this index.
    EXPECT_EQ(names->pictures, (std::vector<std::u16string>{u"bg", u"button"}));
    EXPECT_EQ(names->fonts, std::vector<std::u16string>{u"12 1 0 0 Tahoma"});

    auto form = blob.find_node(blob.form_root(), u"Settings");
    ASSERT_TRUE(form);
    // Lookup needs the whole name; "Setting" begins both forms and still matches neither.
    EXPECT_FALSE(blob.find_node(blob.form_root(), u"Setting"));
    EXPECT_TRUE(blob.find_node(blob.form_root(), u"SettingsWide"));
    ASSERT_EQ(blob.auto_control_count(*form), 2u);
    EXPECT_EQ(blob.auto_control_at(*form, 1)->first, u"picLogo");
    EXPECT_EQ(blob.auto_control_at(*form, 1)->second, u"Picture");
    // With two auto controls the valid indexes are 0 and 1; the index equal to the count gives
    // nothing.
    EXPECT_FALSE(blob.auto_control_at(*form, 2));

    auto ok = blob.find_node(blob.control_root(*form), u"btnOk");
    ASSERT_TRUE(ok);
    auto position = blob.find_entry(*ok, PropertyType::Point, u"Position");
    ASSERT_TRUE(position);
    // An entry begins with two bytes for its name, so the point's two signed 16-bit values lie at
    // 2 and 4.
    EXPECT_EQ(blob.i16(*position + 2), -5);
    EXPECT_EQ(blob.i16(*position + 4), 7);
    auto text = blob.find_entry(*ok, PropertyType::String, u"Text");
    ASSERT_TRUE(text);
    // A string entry does not hold its text but a 16-bit reference at 2, which has to be followed
    // with `text`.
    EXPECT_EQ(blob.text(*blob.u16(*text + 2)), u"ok_text");
    auto face = blob.find_entry(*ok, PropertyType::Picture, u"Face");
    ASSERT_TRUE(face);
    // After the name come eight 16-bit numbers; the last, number 7, lies at 2 + 14 = 16. The
    // picture index and the stretch flag follow as single bytes at 18 and 19, which makes the
    // entry 20 bytes long.
    EXPECT_EQ(blob.u16(*face + 2 + 2 * 7), 24);
    EXPECT_EQ(blob.u8(*face + 18), 1);  // button
    EXPECT_EQ(blob.u8(*face + 19), 1);  // stretch
    // A name is looked up only in the table of its type.
    EXPECT_FALSE(blob.find_entry(*ok, PropertyType::Integer, u"Position"));

    auto cancel = blob.find_node(blob.control_root(*form), u"btnCancel");
    ASSERT_TRUE(cancel);
    auto quoted = blob.find_entry(*cancel, PropertyType::String, u"Text");
    // The backslashes belong to the source's quoting and are gone from the stored text.
    EXPECT_EQ(blob.text(*blob.u16(*quoted + 2)), u"cancel \"quoted\"");

    EXPECT_TRUE(blob.find_node(blob.kind_root(), u"ScrollBar"));
    // Counts the two forms alone: controls and kinds hang from roots of their own.
    EXPECT_EQ(blob.preorder(blob.form_root()).size(), 2u);
}

// Builds 40 controls with 30 integers each and looks up all 1200. The names are written in numeric
// order, which is not alphabetical ("c10" sorts before "c2"), so lookup cannot depend on the
// source being sorted.
TEST(SkinRoundTrip, LargeTreesAndTablesStaySearchable) {
    std::string source = "skin big\nform F\n";
    for (int c = 0; c < 40; ++c) {
        source += "control c" + std::to_string(c) + "\n";
        for (int p = 0; p < 30; ++p) {
            // As p stays below 100, each value is unique to its control and property: control 39
            // and property 29 give 3929. A lookup that lands on the wrong entry therefore shows up
            // in the value.
            source += "int p" + std::to_string(p) + " " + std::to_string(c * 100 + p) + "\n";
        }
    }
    std::vector<uint8_t> bytes = compile(source);
    SkinBlob blob(bytes);
    auto form = blob.find_node(blob.form_root(), u"F");
    ASSERT_TRUE(form);
    for (int c = 0; c < 40; ++c) {
        std::u16string control = u"c";
        for (char ch : std::to_string(c))
            control += static_cast<char16_t>(ch);
        auto node = blob.find_node(blob.control_root(*form), control);
        ASSERT_TRUE(node) << c;
        for (int p = 0; p < 30; ++p) {
            std::u16string name = u"p";
            for (char ch : std::to_string(p))
                name += static_cast<char16_t>(ch);
            auto entry = blob.find_entry(*node, PropertyType::Integer, name);
            ASSERT_TRUE(entry) << c << " " << p;
            // The 32-bit value lies at 4, not directly behind the two-byte name as the 16-bit
            // values do.
            EXPECT_EQ(blob.i32(*entry + 4), c * 100 + p);
        }
    }
}

// Checks the smallest valid blob, one a byte shorter, and the termination rule of the fixed-size
// name field.
TEST(SkinRoundTrip, HeaderBoundaries) {
    std::vector<uint8_t> bytes = compile("skin x\n");
    ASSERT_EQ(bytes.size(), tess::skin::kHeaderSize);  // no names, no nodes
    EXPECT_TRUE(SkinBlob(bytes).valid_header());
    // A root of zero means that there is no tree.
    EXPECT_EQ(SkinBlob(bytes).form_root(), 0u);
    std::vector<uint8_t> short_blob(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(SkinBlob(short_blob).valid_header());

    struct Case {
        const char* what;
        size_t units;    // non-NUL units written from the start of the name field
        int stray_unit;  // index of a non-zero unit after the NUL, or -1
        bool valid;
    };
    for (const Case& c :
         {Case{"32 units without NUL", 32, -1, false}, Case{"31 units and a NUL", 31, -1, true},
          Case{"a unit after the NUL", 3, 5, false}}) {
        std::vector<uint8_t> b = bytes;
        for (size_t i = 0; i < 32; ++i) {
            // The name field starts at byte 8 and holds 32 units of two bytes. Only the low bytes
            // are written, as the high ones are already zero from the name "x". With 3 units and a
            // stray one at 5, the field reads a a a 0 0 z: terminated, but not zero to its end.
            b[8 + 2 * i] = i < c.units ? 'a' : 0;
        }
        if (c.stray_unit >= 0) {
            b[8 + 2 * c.stray_unit] = 'z';
        }
        EXPECT_EQ(SkinBlob(b).valid_header(), c.valid) << c.what;
    }
}

// Checks that each error carries the line of the offending statement. For a control given twice
// that is the second one, and 40000 is refused because a point's values are signed 16-bit numbers
// with a maximum of 32767.
TEST(SkinRoundTrip, CompilerErrorsNameTheLine) {
    struct Case {
        const char* source;
        int line;
    };
    for (const Case& c :
         {Case{"skin x\nbogus 1\n", 2}, Case{"skin x\nint Size 3\n", 2},
          Case{"form F\ncontrol a\ncontrol a\n", 3}, Case{"form F\npoint P 1 40000\n", 2},
          Case{"form F\nstring S \"open\n", 2}}) {
        auto parsed = tess::skinc::parse_skin_source(c.source);
        std::optional<tess::skinc::SkinError> error = parsed.error;
        // Some errors are found by the parser and others only by the writer, so the writer is
        // asked when the parser had no complaint.
        if (!error) {
            error = tess::skinc::write_skin(parsed.skin).error;
        }
        ASSERT_TRUE(error) << c.source;
        EXPECT_EQ(error->line, c.line) << c.source << ": " << error->message;
    }
    // Names and texts beyond the first 64 KiB cannot be addressed.
    std::string big = "form F\n";
    // The number at the end makes every text different, so sharing equal texts could not save
    // space. The 800 texts come to 34290 characters, which is 68580 bytes in UTF-16 and more than
    // 65536 even without the names.
    for (int i = 0; i < 800; ++i) {
        big += "string s" + std::to_string(i) + " \"" + std::string(40, 'a' + i % 26) +
               std::to_string(i) + "\"\n";
    }
    auto parsed = tess::skinc::parse_skin_source(big);
    ASSERT_FALSE(parsed.error);
    auto written = tess::skinc::write_skin(parsed.skin);
    ASSERT_TRUE(written.error);
    EXPECT_GT(written.error->line, 1);
}

// Whole-skin limits name the statement that crosses them; counts are of the
// values, not of the name before them.
TEST(SkinRoundTrip, CompilerMessagesNameTheRealLineAndCountTheValues) {
    std::string resolutions, pictures = "form F\n";
    for (int i = 0; i < 33; ++i) {
        resolutions += "resolution 1 " + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 257; ++i) {
        pictures +=
            "  picture P" + std::to_string(i) + " p" + std::to_string(i) + " 0 0 0 0 1 1 1 1\n";
    }
    struct Case {
        std::string source;
        int line;
        std::string message;
    };
    // Comment lines and blank lines count towards the line number. A text limit of 31 characters
    // leaves the last of 32 units for the NUL, so 32 letters are already too many. A range such as
    // "9 to 10 values" comes from an optional last value, for a picture the word stretch.
    const std::vector<Case> cases = {
        {"# name\nskin " + std::string(32, 'n') + "\n", 2,
         "the skin name is longer than 31 characters"},
        {"\n\ndevices " + std::string(40, 'P') + "\n", 3,
         "the device letters are longer than 31 characters"},
        {resolutions, 33, "more than 32 resolutions"},
        {pictures, 258, "more than 256 pictures: a picture index is one byte"},
        {"form F\n  int Width 1 2\n", 2, "\"int Width\" takes 1 value, not 2"},
        {"form F\n  point Size 1\n", 2, "\"point Size\" takes 2 values, not 1"},
        {"form F\n  color C 1 2\n", 2, "\"color C\" takes 3 to 4 values, not 2"},
        {"form F\n  picture Face a 0 0 0 0\n", 2, "\"picture Face\" takes 9 to 10 values, not 5"},
        {"form F\n  int\n", 2, "\"int\" wants a name and 1 value"},
        {"skin a b\n", 1, "\"skin\" takes 1 value, not 2"},
        {"form\n", 1, "\"form\" takes 1 value, not 0"},
        {"form F\n  auto a\n", 2, "\"auto\" takes 2 values, not 1"},
        {"image bg.png\n", 1,
         "picture \"bg.png\" is written with its extension; write the name alone (the loader "
         "tries .png, .bmp, .gif and .jpg itself)"},
        {"form F\n  picture Face btn.Jpeg 0 0 0 0 1 1 1 1\n", 2,
         "picture \"btn.Jpeg\" is written with its extension; write the name alone (the loader "
         "tries .png, .bmp, .gif and .jpg itself)"},
        {"form F\n\n  font Font \"12\\t1 0 0 Tahoma\"\n", 3,
         "a font description separates its fields with blanks; it holds a tab, which the reader "
         "does not take for one"},
    };
    for (const Case& c : cases) {
        auto parsed = tess::skinc::parse_skin_source(c.source);
        std::optional<tess::skinc::SkinError> error = parsed.error;
        if (!error) {
            error = tess::skinc::write_skin(parsed.skin).error;
        }
        ASSERT_TRUE(error) << c.source;
        EXPECT_EQ(error->line, c.line) << c.message;
        EXPECT_EQ(error->message, c.message);
    }
    // A dot that is not an extension is part of a name.
    EXPECT_FALSE(tess::skinc::parse_skin_source("image v1.2/face\nimage a.b\n").error);
}

// Random damage of a compiled skin: every primitive on the damaged blob stays
// inside it (the sanitizer build catches any read outside).
TEST(SkinRoundTrip, DamagedBlobsAreReadSafely) {
    std::vector<uint8_t> original = compile(kSource);
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = original;
        // One to eight bytes are overwritten; a position may be hit twice or get the value it
        // already had.
        int hits = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < hits; ++i) {
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        }
        if (rng() % 4 == 0) {
            // The new size runs from 0 to one less than the old, so an empty blob can occur as
            // well.
            bytes.resize(rng() % bytes.size());
        }
        // A copy of exactly the damaged size, so any over-read leaves the allocation.
        std::vector<uint8_t> exact(bytes);
        SkinBlob blob(exact);
        // Reading goes on even if the header is found invalid, because the functions below must
        // cope with damage without relying on this check.
        blob.valid_header();
        blob.name_list();
        blob.resolutions();
        // The node links may be damaged too, so the walk has to come to an end even where they no
        // longer form a tree.
        for (const auto& form : blob.preorder(blob.form_root())) {
            blob.text(form.name);
            blob.name_starts_with(form.name, u"Set");
            // A damaged count can be very large, so at most four auto controls are read for each
            // form.
            for (uint32_t i = 0; i < blob.auto_control_count(form) && i < 4; ++i) {
                blob.auto_control_at(form, i);
            }
            for (const auto& control : blob.preorder(blob.control_root(form))) {
                for (auto type : {PropertyType::Integer, PropertyType::Point, PropertyType::String,
                                  PropertyType::Picture, PropertyType::Color, PropertyType::Font}) {
                    // "Text" exists only as a string in the sample; the other types make the
                    // search run through tables that lack the name.
                    blob.find_entry(control, type, u"Text");
                }
            }
            blob.find_node(blob.control_root(form), u"btnOk");
        }
        blob.find_node(blob.kind_root(), u"ScrollBar");
    }
}
