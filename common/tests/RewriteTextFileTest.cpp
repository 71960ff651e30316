#include "common/text_files/RewriteTextFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "FaultInjection.h"
#include "TestDevice.h"
#include "common/tests/TestFiles.h"

using namespace tess;
using tess::device::FaultInjection;
using tess::device::FaultKind;
using tess::device::FaultOp;

namespace {

std::vector<std::string> names_in(const std::u16string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test::host_of(folder))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A settings file of many lines, so that a write takes long enough to be
// caught in the middle.
std::u16string version(char16_t tag, size_t lines) {
    std::u16string text;
    for (size_t i = 0; i < lines; ++i) {
        text += u"key";
        text += static_cast<char16_t>(u'a' + i % 26);
        text += u"= ";
        text.append(40, tag);
        text += u"\n";
    }
    return text;
}

}  // namespace

TEST(RewriteTextFile, ReplacesWholeAndRemovesLeftoversOnly) {
    tess::device::TestDevice device;
    test::put_bytes(u"/Temp/s/layouts.ini", "old");
    test::put_bytes(u"/Temp/s/layouts.ini.4242.tmp", "left by a killed writer");
    test::put_bytes(u"/Temp/s/LAYOUTS.INI.17.TMP", "also");
    test::put_bytes(u"/Temp/s/layouts.ini.bak.tmp", "the user's");
    test::put_bytes(u"/Temp/s/other.ini.4242.tmp", "another file's");
    EXPECT_TRUE(rewrite_text_file(u"/Temp/s/Layouts.ini", u"english= \n"));
    EXPECT_EQ(test::get_bytes(u"/Temp/s/layouts.ini"), test::utf16_file(u"english= \n"));
    EXPECT_EQ(names_in(u"/Temp/s"), (std::vector<std::string>{"layouts.ini", "layouts.ini.bak.tmp",
                                                              "other.ini.4242.tmp"}));
    EXPECT_TRUE(rewrite_text_file(u"/Temp/s/new.ini", u""));
    EXPECT_EQ(test::get_bytes(u"/Temp/s/new.ini"), "\xFF\xFE");
    EXPECT_FALSE(rewrite_text_file(u"/no/such/folder/x.ini", u"k v\n"));
    EXPECT_FALSE(rewrite_text_file(u"/Temp/s/", u"k v\n"));
}

TEST(RewriteTextFile, AFailedWriteLeavesTheOldFileIntact) {
    tess::device::TestDevice device;
    const std::string old = test::utf16_file(u"old= \n");
    // Large enough to take more than one write call.
    const std::u16string text = version(u'n', 30000);
    struct Case {
        FaultOp op;
        uint32_t nth;
        FaultKind kind;
        bool sticky;
    };
    const Case cases[] = {
        {FaultOp::Write, 1, FaultKind::IoError, false},
        {FaultOp::Write, 2, FaultKind::DiskFull, false},
        {FaultOp::Write, 1, FaultKind::DiskFull, true},
        {FaultOp::Flush, 1, FaultKind::IoError, false},
        {FaultOp::Move, 1, FaultKind::IoError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op) * 100 + static_cast<int>(c.nth));
        test::put_bytes(u"/Temp/f/s.ini", old);
        FaultInjection::fail_nth(c.op, c.nth, c.kind, c.sticky);
        EXPECT_FALSE(rewrite_text_file(u"/Temp/f/s.ini", text));
        FaultInjection::clear();
        EXPECT_EQ(test::get_bytes(u"/Temp/f/s.ini"), old);
        EXPECT_EQ(names_in(u"/Temp/f"), std::vector<std::string>{"s.ini"});
    }
    // A move that fails once is tried again: the new content lands whole.
    FaultInjection::fail_nth(FaultOp::Move, 1);
    EXPECT_TRUE(rewrite_text_file(u"/Temp/f/s.ini", u"new= \n"));
    FaultInjection::clear();
    EXPECT_EQ(test::get_bytes(u"/Temp/f/s.ini"), test::utf16_file(u"new= \n"));
}

// Two processes rewrite one file over and over; one of them is killed at a
// random moment of its write, a thousand times. Every look at the file,
// between kills and while the other writer goes on, finds one writer's
// version whole.
TEST(RewriteTextFile, KilledWritersNeverLeaveAPartialFile) {
    // What is under test is the order of writes and the move, not the disk:
    // on a memory file system the flushes cost nothing and the thousand
    // rounds take a second.
    std::error_code ec;
    const bool memory_fs =
        std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    tess::device::TestDevice device(
        {}, memory_fs ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path());
    const std::u16string path = u"/Temp/k/layouts.ini";
    const std::u16string a = version(u'a', 120);
    const std::u16string b = version(u'b', 120);
    const std::string a_bytes = test::utf16_file(a);
    const std::string b_bytes = test::utf16_file(b);
    test::make_folder(u"/Temp/k");
    ASSERT_TRUE(rewrite_text_file(path, b));

    // How long one rewrite takes here, so that the kills spread over it.
    auto started = std::chrono::steady_clock::now();
    constexpr int samples = 20;
    for (int i = 0; i < samples; ++i) {
        ASSERT_TRUE(rewrite_text_file(path, i % 2 ? b : a));
    }
    auto one_write = (std::chrono::steady_clock::now() - started) / samples;

    auto spawn_writer = [&](const std::u16string& text) {
        pid_t pid = fork();
        if (pid == 0) {
            for (;;) {
                rewrite_text_file(path, text);
            }
        }
        return pid;
    };
    pid_t steady_writer = spawn_writer(b);
    ASSERT_GT(steady_writer, 0);

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int64_t> moment(0, 2 * one_write.count());
    int wrong = 0;
    for (int kill_round = 0; kill_round < 1000 && wrong == 0; ++kill_round) {
        pid_t victim = spawn_writer(a);
        ASSERT_GT(victim, 0);
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::steady_clock::duration(moment(random));
        while (std::chrono::steady_clock::now() < deadline) {
        }
        kill(victim, SIGKILL);
        waitpid(victim, nullptr, 0);
        std::optional<std::string> now = test::get_bytes(path);
        if (!now || (*now != a_bytes && *now != b_bytes)) {
            ++wrong;
        }
    }
    kill(steady_writer, SIGKILL);
    waitpid(steady_writer, nullptr, 0);
    EXPECT_EQ(wrong, 0);

    // The next writer clears what the killed ones left.
    ASSERT_TRUE(rewrite_text_file(path, a));
    EXPECT_EQ(test::get_bytes(path), a_bytes);
    EXPECT_EQ(names_in(u"/Temp/k"), std::vector<std::string>{"layouts.ini"});
}
