/*
 * Tests the registry on two levels: through the Windows calls on a TestDevice, and through the
 * functions that turn a RegistryTree into text and back. Small helpers take care of byte sizes and
 * probing so that the tests compare plain values. The device keeps its registry in registry.dat
 * under its root; tests of persistence and damage call Device::boot on an existing root to act as
 * the next program, after which the file is read afresh. Damage has to be reported while whatever
 * is intact stays usable.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "TestDevice.h"
#include "kernel/RegistryFile.h"

using tess::device::Device;
using tess::device::TestDevice;

namespace {

// A failure is recorded here but does not stop the calling test, which then goes on with whatever
// key came back.
HKEY create_key(HKEY root, LPCWSTR path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, disposition),
              ERROR_SUCCESS);
    return key;
}

LONG set_dword(HKEY key, LPCWSTR name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value);
}

// The registry counts bytes and the terminator belongs to the data: six characters make (6 + 1) *
// 2 = 14 bytes.
LONG set_sz(HKEY key, LPCWSTR name, const std::u16string& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

// The value read the way callers probe: one byte first, then the full size.
struct Read {
    LONG status;
    DWORD type;
    std::vector<BYTE> data;
};
// The first call offers one byte. If that is too little, the call has stored the needed size in
// size, and the second call gets a buffer of just that length. After a failure data is empty, so a
// test can look at the status alone.
Read read_value(HKEY key, LPCWSTR name) {
    Read r{0, 0, std::vector<BYTE>(1)};
    DWORD size = 1;
    r.status = RegQueryValueExW(key, name, nullptr, &r.type, r.data.data(), &size);
    if (r.status == ERROR_MORE_DATA) {
        r.data.resize(size);
        r.status = RegQueryValueExW(key, name, nullptr, &r.type, r.data.data(), &size);
    }
    r.data.resize(r.status == ERROR_SUCCESS ? size : 0);
    return r;
}

// A value of another size fails the test, and the copy is bounded by the smaller size so that it
// stays inside both buffers.
DWORD dword_of(const Read& r) {
    DWORD value = 0;
    EXPECT_EQ(r.data.size(), sizeof value);
    std::memcpy(&value, r.data.data(), std::min(r.data.size(), sizeof value));
    return value;
}

}  // namespace

TEST(Registry, KeysAndValuesRoundTrip) {
    TestDevice device;
    DWORD disposition = 0;
    HKEY olmo = create_key(HKEY_CURRENT_USER, u"Software\\OLMO", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(set_dword(olmo, u"Log", 1), ERROR_SUCCESS);
    ASSERT_EQ(set_sz(olmo, u"Skin", u"good \u00e9"), ERROR_SUCCESS);
    BYTE blob[] = {0, 1, 2, 255};
    ASSERT_EQ(RegSetValueExW(olmo, nullptr, 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(olmo), ERROR_SUCCESS);
    // A closed key must be recognised as such and not closed a second time.
    EXPECT_EQ(RegCloseKey(olmo), ERROR_INVALID_HANDLE);

    // The path differs from the first one in letter case only, so the disposition shows that key
    // names are matched without regard to case.
    HKEY again = create_key(HKEY_CURRENT_USER, u"SOFTWARE\\olmo", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    Read log = read_value(again, u"LOG");
    EXPECT_EQ(log.status, ERROR_SUCCESS);
    EXPECT_EQ(log.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(dword_of(log), 1u);
    Read skin = read_value(again, u"Skin");
    EXPECT_EQ(skin.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(skin.data.data())), u"good \u00e9");
    // The value was written with a null name and is read with an empty one: both mean the key's
    // unnamed value.
    Read unnamed = read_value(again, u"");
    EXPECT_EQ(unnamed.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(unnamed.data, std::vector<BYTE>(blob, blob + 4));
    // A size query without a buffer, and the small-buffer answer.
    DWORD size = 0, type = 0;
    EXPECT_EQ(RegQueryValueExW(again, u"Skin", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 14u);
    BYTE small[4];
    size = sizeof small;
    // Four bytes cannot hold the 14 of "Skin", yet size must come back as the full need so that a
    // caller can allocate and retry.
    EXPECT_EQ(RegQueryValueExW(again, u"Skin", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(read_value(again, u"Missing").status, ERROR_FILE_NOT_FOUND);
    // Deleting ignores case as well; the second attempt finds nothing left.
    EXPECT_EQ(RegDeleteValueW(again, u"log"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(again, u"log"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(read_value(again, u"Log").status, ERROR_FILE_NOT_FOUND);
    RegCloseKey(again);

    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\OLMO", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND)
        << "each root has its own tree";
    EXPECT_EQ(missing, nullptr);
}

TEST(Registry, EnumerationListsKeysByNameAndValuesInOrder) {
    TestDevice device;
    HKEY clsid = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_WRITE, &clsid), ERROR_SUCCESS)
        << "a new device has the keys every device has";
    // Created in the order b, A, c, so the listing expected below can only come from sorting.
    for (const char16_t* name : {u"{b}", u"{A}", u"{c}"}) {
        RegCloseKey(create_key(clsid, name));
    }
    // Values keep the order in which they were set: "z" went in first and is expected at index 0
    // although "a" sorts before it.
    set_sz(clsid, u"z", u"1");
    set_sz(clsid, u"a", u"2");
    std::vector<std::u16string> keys;
    WCHAR name[16];
    for (DWORD i = 0;; ++i) {
        // The length goes in as the room in the buffer, terminator included, and comes out as the
        // name's length without it, so it has to be reset in each round.
        DWORD length = 16;
        LONG status = RegEnumKeyExW(clsid, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        ASSERT_EQ(status, ERROR_SUCCESS);
        keys.emplace_back(name, length);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"{A}", u"{b}", u"{c}"}));
    DWORD length = 3;  // "{A}" needs four units with its terminator
    EXPECT_EQ(RegEnumKeyExW(clsid, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    length = 16;
    DWORD type = 0;
    EXPECT_EQ(RegEnumValueW(clsid, 0, name, &length, nullptr, &type, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"z");
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"clsid"), ERROR_SUCCESS) << "deletes the subtree";
    // The handle is still open but its key is gone, which must be told apart from an invalid
    // handle.
    EXPECT_EQ(read_value(clsid, u"z").status, ERROR_KEY_DELETED);
    RegCloseKey(clsid);
}

TEST(Registry, PersistsInTheDeviceAndANewDeviceStartsClean) {
    TestDevice first;
    HKEY key = create_key(HKEY_CURRENT_USER, u"Software\\OLMO");
    set_dword(key, u"Log", 7);
    RegCloseKey(key);
    auto saved = first.root();
    {
        TestDevice second;
        HKEY other = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, 0, &other),
                  ERROR_FILE_NOT_FOUND);
        // Opened on the second device on purpose: the boot that follows has to make this handle
        // stale.
        key = create_key(HKEY_CURRENT_USER, u"Software");
        Device::boot(saved);  // the first device again, as a new process would see it
        EXPECT_EQ(read_value(key, u"x").status, ERROR_INVALID_HANDLE)
            << "a key of another boot is stale";
        HKEY olmo = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\OLMO", 0, 0, &olmo), ERROR_SUCCESS);
        EXPECT_EQ(dword_of(read_value(olmo, u"Log")), 7u);
        RegCloseKey(olmo);
        RegCloseKey(key);
    }
}

TEST(Registry, FileSurvivesAnyNameAndSkipsDamage) {
    tess::platform::RegistryTree tree;
    // A letter outside ASCII, a lone surrogate that is not valid UTF-16, and the quote that also
    // delimits names in the file.
    const std::u16string odd{u'\u00fc', static_cast<char16_t>(0xd800), u'"'};
    auto& key = tree.roots[1].add_child(u"Sp ace \"q\"").add_child(odd);
    // The explicit length of 4 is needed because the name contains a zero character, where a plain
    // literal would end.
    key.set_value({std::u16string(u"n\\\0\n", 4), REG_BINARY, {0, 0xff}});
    key.set_value({u"", REG_SZ, {}});
    std::string text = tess::platform::serialise_registry(tree, 0x1234);
    EXPECT_EQ(tess::platform::registry_token(text), 0x1234u);
    auto back = tess::platform::parse_registry(text);
    // Writing the parsed tree again and comparing the text covers all names, types and data at
    // once.
    EXPECT_EQ(tess::platform::serialise_registry(back, 0x1234), text);
    // Damaged lines are skipped; what is intact survives.
    const char* damaged[] = {
        "",
        "\n\n",
        "key",
        "key HKEY_NOPE \"a\"",
        "key HKEY_USERS \"a",
        "value \"x\" 4 0",
        "key HKEY_USERS \"a\\u12\"",
        "key HKEY_USERS \"\"",
        "key HKEY_USERS \"a\"\nvalue \"v\" 99999999999 00",
        "key HKEY_USERS \"a\"\nvalue \"v\" 4 zz",
        "key HKEY_USERS \"a\"\nvalue \"v\"",
    };
    // Each damaged text is followed by an intact key and value, so an unclosed quote or a half
    // escape must not swallow the lines after it.
    for (const char* bad : damaged) {
        std::string input = std::string(bad) + "\nkey HKEY_USERS \"ok\"\nvalue \"v\" 4 01000000\n";
        auto parsed = tess::platform::parse_registry(input);
        // Index 3 is the tree of HKEY_USERS, the root named in the text above.
        auto* ok = parsed.roots[3].child(u"ok");
        ASSERT_NE(ok, nullptr) << bad;
        ASSERT_NE(ok->value(u"v"), nullptr) << bad;
        EXPECT_EQ(ok->value(u"v")->data, (std::vector<uint8_t>{1, 0, 0, 0})) << bad;
    }
}

namespace {

using tess::platform::read_registry;

// Three values under two keys; the tests below rely on that count. "Greeting" is stored without a
// terminator, 10 characters in 20 bytes, so its length alone would not betray a cut.
tess::platform::RegistryTree sample_tree() {
    tess::platform::RegistryTree tree;
    auto& olmo = tree.roots[1].add_child(u"Software").add_child(u"OLMO");
    const std::u16string hello = u"HelloWorld";
    olmo.set_value(
        {u"Greeting", REG_SZ,
         std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(hello.data()),
                              reinterpret_cast<const uint8_t*>(hello.data()) + 2 * hello.size())});
    olmo.set_value({u"Log", REG_DWORD, {1, 0, 0, 0}});
    tree.roots[1].add_child(u"Later").set_value({u"v", REG_DWORD, {7, 0, 0, 0}});
    return tree;
}

}  // namespace

// Every cut of a written file is noticed, and what is read of it never
// holds a value other than the one written ("HelloWorld" never comes back
// as "He").
TEST(RegistryFile, EveryCutIsDamageAndNoValueComesBackChanged) {
    const tess::platform::RegistryTree tree = sample_tree();
    const std::string text = tess::platform::serialise_registry(tree, 0x42);
    auto whole = read_registry(text);
    EXPECT_EQ(whole.damage, "");
    EXPECT_EQ(tess::platform::serialise_registry(whole.tree, 0x42), text);
    const auto* written = tree.roots[1].child(u"Software")->child(u"OLMO");
    // Starts at 1 because an empty text counts as an empty registry, not as damage. The last round
    // drops only the final character, and that too must be noticed.
    for (size_t cut = 1; cut < text.size(); ++cut) {
        auto read = read_registry(text.substr(0, cut));
        EXPECT_NE(read.damage, "") << cut;
        const auto* software = read.tree.roots[1].child(u"Software");
        const auto* olmo = software ? software->child(u"OLMO") : nullptr;
        for (const char16_t* name : {u"Greeting", u"Log"}) {
            const auto* value = olmo ? olmo->value(name) : nullptr;
            // A value lost to the cut is acceptable; one that is present must equal what was
            // written.
            if (value != nullptr) {
                EXPECT_EQ(value->data, written->value(name)->data) << cut;
            }
        }
    }
}

TEST(RegistryFile, DamageIsDescribedAndOldFilesStillRead) {
    const std::string whole = tess::platform::serialise_registry(sample_tree(), 0x42);
    std::string changed = whole;
    // The first digit turns 01000000 into 21000000, which still reads as a valid value, so only
    // the check over the content can reveal it.
    changed[changed.find("01000000")] = '2';
    // The older format has no check line at its end, so its absence must not be taken for a cut
    // here.
    const std::string legacy =
        "tessarine-registry 1 0000000000000042\n"
        "key HKEY_CURRENT_USER \"Software\" \"OLMO\"\n"
        "value \"Log\" 4 01000000\n";
    // The values field counts what could be read in spite of the damage.
    struct Case {
        std::string text, damage;
        size_t values;
    };
    const std::vector<Case> cases = {
        {legacy, "", 1},
        {legacy + "value \"v\" 4 zz\n", "line 4 cannot be read", 1},
        {legacy + "garbage\nvalue \"w\" 4 02000000\n", "line 4 cannot be read", 2},
        {legacy + "value \"cut\" 4 0100", "it is cut short inside its last line", 1},
        {"key HKEY_CURRENT_USER \"x\"\n", "it does not begin with the registry's header line", 0},
        {whole.substr(0, whole.rfind("end ")),
         "it is cut short: its last line, the check, is missing", 3},
        {changed, "it was cut or changed: its check does not match its content", 3},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        auto read = read_registry(c.text);
        EXPECT_EQ(read.damage, c.damage) << c.text;
        EXPECT_EQ(read.values, c.values) << c.text;
    }
    EXPECT_EQ(tess::platform::registry_token(legacy), 0x42u);
}

namespace {

std::string file_bytes(const std::filesystem::path& path) {
    std::error_code ec;
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(path, ec)), '\0');
    std::ifstream(path, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return ec ? std::string() : bytes;
}

}  // namespace

TEST(Registry, ADamagedFileIsSetAsideToldAndNeverMadeWorseSilently) {
    TestDevice device;
    HKEY key = create_key(HKEY_CURRENT_USER, u"Software\\OLMO");
    set_sz(key, u"Greeting", u"HelloWorld");
    set_dword(key, u"Log", 1);
    RegCloseKey(key);
    const std::filesystem::path file = device.root() / "registry.dat";
    const std::string whole = file_bytes(file);
    // Cut inside the text of "Greeting": the line of "Log" after it is lost.
    const std::string cut = whole.substr(0, whole.find("480065006c00") + 4);
    // The cut keeps only the digits 4800 of the text, the single letter H. A lenient reader would
    // return that as the whole value.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;

    Device::boot(device.root());  // as the next program on the device would see it
    // The capture begins after the boot and still has to catch the message, so the damage is told
    // when the registry is first used.
    testing::internal::CaptureStderr();
    HKEY olmo = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, 0, &olmo), ERROR_SUCCESS);
    const std::string told = testing::internal::GetCapturedStderr();
    // The shortened text must not come back as a value: it is dropped altogether.
    EXPECT_EQ(read_value(olmo, u"Greeting").status, ERROR_FILE_NOT_FOUND);
    const std::filesystem::path aside = device.root() / "registry.damaged.dat";
    EXPECT_EQ(file_bytes(aside), cut);
    EXPECT_NE(told.find("registry: " + file.string() +
                        " is damaged: it is cut short: its last line, the check, is missing. It "
                        "is kept as " +
                        aside.string()),
              std::string::npos)
        << told;
    // Standard error may go unseen, so the same message must also stand in the device's log.
    EXPECT_NE(file_bytes(device.root() / "registry.log").find(told), std::string::npos);
    // What is written now is whole again and keeps what could be read.
    EXPECT_EQ(set_dword(olmo, u"Log", 2), ERROR_SUCCESS);
    RegCloseKey(olmo);
    EXPECT_EQ(read_registry(file_bytes(file)).damage, "");

    // A second damage does not overwrite the first one kept.
    std::ofstream(file, std::ios::binary | std::ios::app) << "garbage\n";
    // The line appended after the check counts as damage again, but all values before it are
    // intact, so "Log" still reads as 2.
    Device::boot(device.root());
    testing::internal::CaptureStderr();
    HKEY again = create_key(HKEY_CURRENT_USER, u"Software\\OLMO");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dword_of(read_value(again, u"Log")), 2u);
    RegCloseKey(again);
    // The first copy still holds the first cut; the second damaged file went under a numbered
    // name.
    EXPECT_EQ(file_bytes(aside), cut);
    EXPECT_TRUE(std::filesystem::exists(device.root() / "registry.damaged-2.dat"));
}

TEST(Registry, AFileTooLargeToLoadIsToldAndLeftAlone) {
    TestDevice device;
    const std::filesystem::path file = device.root() / "registry.dat";
    std::ofstream(file) << "tessarine-registry 2 0000000000000001\n";
    // Sparse: the size is set without writing the bytes.
    const uintmax_t size = (uintmax_t{64} << 20) + 1;
    // 64 << 20 is 67108864 bytes, so the file is one byte over the limit.
    std::filesystem::resize_file(file, size);
    Device::boot(device.root());
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Creating must fail just as opening does: going on with an empty registry would let the next
    // write destroy the file.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, 0, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\New", 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_BADDB);
    const std::string told = testing::internal::GetCapturedStderr();
    // The whole output is compared, so two failed calls may print the message only once.
    EXPECT_EQ(told, "registry: " + file.string() +
                        " is larger than 64 MiB, too large to load: the device's registry "
                        "cannot be used until it is made smaller or moved away\n");
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_FALSE(std::filesystem::exists(device.root() / "registry.damaged.dat"));
}
