/*
 * Follows a font from its description to a shared GDI handle. FontRep turns a FontDesc into an
 * HFONT, computing the height from points, scale and screen resolution; the ordering of FontDesc
 * decides which descriptions count as equal; FontRef hands out counted references, so that equal
 * descriptions share one font until the last reference goes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "TestDevice.h"
#include "common/fonts/FontRef.h"
#include "common/fonts/FontRep.h"
#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"

using namespace tess;

namespace {

FontDesc desc(int size, int scale, uint8_t bold = 0, std::u16string face = u"Tahoma") {
    FontDesc d;
    d.size = size;
    d.scale = scale;
    d.bold = bold;
    d.face = std::move(face);
    return d;
}

}  // namespace

TEST(FontRep, HeightFromPointsAndScale) {
    struct Case {
        int size, scale;
        LONG height;
    };
    for (Case c :
         {Case{10, 2, -27}, Case{15, 1, -20}, Case{12, 1, -16}, Case{8, 1, -11}, Case{0, 1, 0}}) {
        // The height is size × scale × 96 / 72, rounded to nearest and negated: 10 × 2 gives 26.67
        // and so -27, 8 × 1 gives 10.67 and so -11. A negative lfHeight asks for character height
        // rather than cell height.
        EXPECT_EQ(FontRep::log_height(desc(c.size, c.scale)), c.height) << c.size << "×" << c.scale;
    }
    device::TestDevice device;
    FontRep rep(desc(10, 2, 1));
    ASSERT_NE(rep.handle(), nullptr);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(rep.handle(), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    EXPECT_EQ(lf.lfHeight, -27);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
}

TEST(FontRep, FaceNamesAreCutAfterThirtyOneCharacters) {
    device::TestDevice device;
    std::u16string long_face(40, u'x');
    FontRep rep(desc(9, 1, 0, long_face));
    LOGFONTW lf{};
    GetObjectW(rep.handle(), sizeof(lf), &lf);
    // lfFaceName holds 32 units including the terminating zero, which leaves 31 for the name.
    EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(31, u'x'));
}

TEST(FontRep, CreationIsLogged) {
    device::TestDevice device;
    device::Device::set_program_path(u"\\Windows\\panelconf.exe");
    // Has to follow set_program_path(), because the log file looked for below is named after the
    // program.
    init_app_paths();
    test::make_folder(u"/Temp");
    HKEY key = nullptr;
    DWORD on = 1, disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // Logging is switched on by this value, so it is written before the font is created.
    RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(key);
    { FontRep rep(desc(10, 2)); }
    std::u16string want = u"dpiy=96 log_font.lfHeight=-27}\n";
    std::string bytes = test::get_bytes(u"/Temp/panelconf.exe.txt").value_or("");
    std::string want_bytes;
    // The log is UTF-16, so the expected text is turned into bytes, low byte first, before the
    // search.
    for (char16_t c : want) {
        want_bytes.push_back(static_cast<char>(c & 0xff));
        want_bytes.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_NE(bytes.find(want_bytes), std::string::npos);
    // The program path is not tied to `device`, so it is changed again to keep later tests from
    // running under the panelconf name.
    device::Device::set_program_path(u"\\Windows\\tessarine.exe");
    init_app_paths();
}

TEST(FontDesc, CacheOrder) {
    // Each description sorts before the next one.
    FontDesc a = desc(20, 1), b = desc(8, 2), c = desc(9, 2), d = desc(9, 2, 1);
    // Scale outweighs size, which puts 20×1 before 8×2. After that each description changes one
    // more field: size, bold, italic, underline, face.
    FontDesc e = d;
    e.italic = 1;
    FontDesc f = e;
    f.underline = 7;
    FontDesc g = f;
    g.face = u"Verdana";
    const FontDesc ordered[] = {a, b, c, d, e, f, g};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
    FontDesc bold_2 = d;
    bold_2.bold = 2;  // any non-zero flag is the same flag
    // Neither sorts before the other, so the two are equivalent as keys.
    EXPECT_FALSE(d < bold_2);
    EXPECT_FALSE(bold_2 < d);
}

TEST(FontRef, EqualDescriptionsShareOneFontUntilTheLastReleases) {
    device::TestDevice device;
    // The count is shared by the whole process, so the numbers below hold only if no earlier
    // FontRef is left.
    ASSERT_EQ(FontRef::cached_fonts(), 0u);
    HFONT shared = nullptr;
    {
        FontRef first(desc(10, 1));
        FontRef second(desc(10, 1));
        FontRef other(desc(11, 1));
        shared = first.handle();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(second.handle(), shared);
        EXPECT_NE(other.handle(), shared);
        // Three references but two fonts, one for each size.
        EXPECT_EQ(FontRef::cached_fonts(), 2u);

        FontRef copy = first;
        FontRef moved = std::move(second);
        // A move hands over the reference and leaves the source empty, so `first`, `copy` and
        // `moved` now hold size 10.
        EXPECT_TRUE(second.empty());
        EXPECT_EQ(second.handle(), nullptr);
        first.release();
        copy.release();
        EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_FONT));  // `moved` still holds it
        moved = other;  // the last reference to size 10 goes
        // GetObjectType returns 0 for a handle that is no longer valid, which shows that the font
        // was deleted at once and not kept for reuse.
        EXPECT_EQ(GetObjectType(shared), 0u);
        EXPECT_EQ(FontRef::cached_fonts(), 1u);
        EXPECT_EQ(moved.desc()->size, 11);
    }
    EXPECT_EQ(FontRef::cached_fonts(), 0u);
    FontRef empty;
    EXPECT_EQ(empty.handle(), nullptr);
    // An empty reference can be queried and answers with null.
    EXPECT_EQ(empty.desc(), nullptr);
}
