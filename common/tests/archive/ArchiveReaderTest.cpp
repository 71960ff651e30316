/*
 * Assembles small zip archives as strings, writes them to the test device and checks how
 * ArchiveReader walks, finds and reads their entries. The reader steps from one local header to
 * the next by the sizes stored there and needs no central directory, so a walk ends at the first
 * thing it cannot step over. Most tests call walk() first, because it both writes the archive and
 * opens it; find_entry() then selects the entry that read() and seek() work on.
 */
#include "common/archive/ArchiveReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"

namespace {
using tess::ArchiveReader;

// Appends the lowest byte first: le(10, 2) gives 0A 00.
std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) {
        s += char((v >> (8 * i)) & 0xff);
    }
    return s;
}

// One local file header and its data; `packed_size` stands in for the
// compressed size when it should differ from the data's.
std::string entry(const std::string& name, const std::string& data, const std::string& extra = {},
                  int64_t packed_size = -1) {
    // Without `packed_size` the method is 0, stored, and both size fields equal the data's length.
    // With it the method becomes 8, deflated, and only the compressed size changes.
    const uint32_t size = uint32_t(data.size());
    return le(0x04034B50, 4) + le(10, 2) + le(0, 2) + le(packed_size < 0 ? 0 : 8, 2) +
           le(0, 4)             // time and date
           + le(0xdeadbeef, 4)  // CRC-32, never checked
           + le(packed_size < 0 ? size : uint32_t(packed_size), 4) + le(size, 4) +
           le(uint32_t(name.size()), 2) + le(uint32_t(extra.size()), 2) + name + extra + data;
}

const std::u16string kPath = u"/Temp/skin.zip";

struct ArchiveTest : ::testing::Test {
    tess::device::TestDevice device;
    ArchiveReader reader;

    std::vector<std::u16string> walk(const std::string& bytes) {
        // Overwrites the previous archive, so one test can walk several in turn with the same
        // reader.
        tess::test::put_bytes(kPath, bytes);
        EXPECT_TRUE(reader.open(kPath));
        std::vector<std::u16string> names;
        // An empty name is the reader's sign that the walk is over.
        for (auto name = reader.next_entry(); !name.empty(); name = reader.next_entry()) {
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(ArchiveTest, WalkStopsAtWhatItCannotFollow) {
    using Names = std::vector<std::u16string>;
    const std::string a = entry("a.skin", "blob");
    // The extra field has to be skipped to find the data. This entry takes 30 + 5 + 4 + 6 = 45
    // bytes, so cutting it to 29 breaks the fixed header, and dropping the last byte leaves its
    // data one short.
    const std::string b = entry("b.png", "pixels", "xtra");
    struct Case {
        const char* what;
        std::string bytes;
        Names names;
    } cases[] = {
        {"stored entries in order", a + b, {u"a.skin", u"b.png"}},
        {"a deflated entry hides the stored ones after it", entry("c.bmp", "zz", {}, 1) + a, {}},
        {"a central directory ends the walk",
         a + le(0x02014B50, 4) + std::string(42, '\0'),
         {u"a.skin"}},
        {"a header cut short", a + b.substr(0, 29), {u"a.skin"}},
        {"data reaching the end of the file exactly", a + b, {u"a.skin", u"b.png"}},
        {"data one byte past the end of the file", a + b.substr(0, b.size() - 1), {u"a.skin"}},
        {"a plain file", "<skin/>", {}},
        {"names in the ANSI code page", entry("caf\xe9.png", "x"), {u"caf\u00e9.png"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walk(c.bytes), c.names) << c.what;
    }
}

TEST_F(ArchiveTest, FindEntryComparesAsPaths) {
    walk(entry("Skin/Main.SKIN", "main") + entry("pics/", "") + entry("pics/ok.png", "png!"));
    // Case and the kind of slash make no difference, and further down a folder entry is found
    // without its trailing slash.
    EXPECT_TRUE(reader.find_entry(u"skin\\main.skin"));
    EXPECT_EQ(reader.entry_size(), 4u);
    EXPECT_TRUE(reader.find_entry(u"PICS"));
    EXPECT_TRUE(reader.find_entry(u"pics\\ok.png"));
    char buffer[8] = {};
    // Reads from the entry found last, starting at its first byte.
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "png!");
    EXPECT_FALSE(reader.find_entry(u"pics/missing.png"));
    // The walk restarts at the start every time.
    EXPECT_TRUE(reader.find_entry(u"skin/main.skin"));
}

TEST_F(ArchiveTest, ZeroLengthEntryIsFollowedDirectlyByTheNextHeader) {
    EXPECT_EQ(walk(entry("empty", "", "ex") + entry("next", "n")),
              (std::vector<std::u16string>{u"empty", u"next"}));
    // The entry is found although it has no data, so a size of 0 does not mean that the search
    // failed.
    ASSERT_TRUE(reader.find_entry(u"empty"));
    EXPECT_EQ(reader.entry_size(), 0u);
    char c;
    EXPECT_EQ(reader.read(&c, 1), 0u);
}

TEST_F(ArchiveTest, ReadStopsAtTheEndOfTheEntry) {
    walk(entry("one", "0123456789") + entry("two", "abc"));
    ASSERT_TRUE(reader.find_entry(u"one"));
    char buffer[32] = {};
    EXPECT_EQ(reader.read(buffer, 4), 4u);
    EXPECT_EQ(reader.position(), 4u);
    // Only 6 of the 10 bytes are left, and the read must not run on into the header of "two".
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 0u);

    // Positions count from the start of the entry's data, so 8 leaves the last two bytes.
    reader.seek(8);
    EXPECT_EQ(reader.position(), 8u);
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    reader.seek(100);  // past the end: nothing, and never the next entry's bytes
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 0u);
}

TEST_F(ArchiveTest, MissingFileReadsAsAnEmptyArchive) {
    EXPECT_FALSE(reader.open(u"/Temp/none.zip"));
    // After a failed open the other calls may still be made and report nothing found.
    EXPECT_TRUE(reader.next_entry().empty());
    EXPECT_FALSE(reader.find_entry(u"a"));
    EXPECT_EQ(reader.entry_size(), 0u);
    char c;
    EXPECT_EQ(reader.read(&c, 1), 0u);
}
}  // namespace
