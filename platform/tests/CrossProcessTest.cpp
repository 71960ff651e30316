/*
 * Tests windows, named mutexes and messages between two processes that share one device root. The
 * parent starts this program again to run CrossProcessChild.Serve, waits for its ready byte, then
 * finds its window, sends it messages and finally kills it. A second test follows mutex ownership
 * within one process. The last one writes raw request frames to this process's own listener,
 * malformed ones first, and checks that only the well-formed copy request reaches the window
 * procedure.
 */
#include <sys/socket.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "Device.h"
#include "Utf.h"
#include "windows/RemoteWindows.h"
#include "WindowTestSupport.h"

using tess::testing::ChildProcess;

namespace {

const char16_t* kMutex = u"ZorurarClass_crossprocess";

struct Found {
    HWND window = nullptr;
    int children_listed = 0;
};

// Walks the whole list instead of stopping at the first match, because it also counts PeerChild
// windows, which a list of top-level windows must not contain. The callback captures nothing, so
// its result travels through the LPARAM. With no peer running, the window stays null.
Found find_peer() {
    Found found;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Found*>(p);
            WCHAR cls[40];
            GetClassNameW(h, cls, 40);
            if (std::u16string(cls) == u"PeerClass")
                f->window = h;
            if (std::u16string(cls) == u"PeerChild")
                ++f->children_listed;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The size is in bytes and leaves out the terminator, so 11 characters are sent as 22.
// SendMessageW returns only after the receiver has answered, which keeps the borrowed text pointer
// valid for the whole call.
LRESULT copy_data(HWND to, const std::u16string& text) {
    COPYDATASTRUCT cds{};
    cds.dwData = 0;
    cds.cbData = static_cast<DWORD>(text.size() * 2);
    cds.lpData = const_cast<char16_t*>(text.data());
    return SendMessageW(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

}  // namespace

// The other side: holds the mutex, shows nothing, and writes every text it
// receives by WM_COPYDATA to "received.txt" in the device root.
TEST(CrossProcessChild, Serve) {
    if (ChildProcess::device().empty())
        GTEST_SKIP() << "runs only as a child process";
    tess::device::Device::boot(ChildProcess::device());
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutex);
    // The mutex was created unowned, so it is taken here. This has to happen before say_ready, as
    // the parent expects to find it held.
    ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    WNDCLASSW wc{};
    wc.lpszClassName = u"PeerClass";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_COPYDATA) {
            auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
            // The length comes from cbData, since the sender passes no terminator.
            std::u16string text(static_cast<const char16_t*>(cds->lpData), cds->cbData / 2);
            // The temporary stream closes before the reply is returned, so the line is in the file
            // by the time the sender's call comes back.
            std::ofstream(tess::device::Device::root() / "received.txt", std::ios::app)
                << tess::platform::to_utf8(text) << "\n";
            // The reply encodes both fields: 22 bytes with dwData 0 give 22, while a dwData of 1
            // would give 1022.
            return static_cast<LRESULT>(cds->cbData + 1000 * cds->dwData);
        }
        if (m == WM_USER + 7)
            return static_cast<LRESULT>(w + l);
        return DefWindowProcW(h, m, w, l);
    };
    RegisterClassW(&wc);
    wc.lpszClassName = u"PeerChild";
    wc.lpfnWndProc = DefWindowProcW;
    RegisterClassW(&wc);
    // Created without WS_VISIBLE, so the parent can check that hidden windows are listed too.
    HWND main = CreateWindowExW(0, u"PeerClass", u"Peer", WS_SYSMENU, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
    CreateWindowExW(0, u"PeerChild", u"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main, nullptr, nullptr,
                    nullptr);
    // Comes last in the setup: once the parent reads this byte it relies on the held mutex and on
    // both windows.
    ChildProcess::say_ready();
    MSG msg;
    // Serves messages until the parent kills the process; nothing here posts a quit message.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
}

TEST(CrossProcess, WindowsMutexAndCopyDataAcrossProcessesOfOneDevice) {
    tess::device::TestDevice device;
    ChildProcess child("CrossProcessChild.Serve", device.root());
    ASSERT_TRUE(child.wait_ready());

    // The mutex is held over there.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutex);
    // An existing name still yields a valid handle; only the last error tells that the mutex was
    // there before.
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Its hidden top-level window is listed with class and text; its child is not.
    Found found = find_peer();
    ASSERT_NE(found.window, nullptr);
    EXPECT_EQ(found.children_listed, 0);
    EXPECT_EQ(GetParent(found.window), nullptr);
    EXPECT_FALSE(IsWindowVisible(found.window));
    WCHAR text[16];
    EXPECT_EQ(GetWindowTextW(found.window, text, 16), 4);
    EXPECT_EQ(std::u16string(text), u"Peer");
    EXPECT_EQ(find_peer().window, found.window);  // the same stand-in every time

    EXPECT_EQ(copy_data(found.window, u"--first arg"), 22);
    EXPECT_EQ(copy_data(found.window, u"%CommandLineEmpty%"), 36);
    // Plain numbers do cross: the peer's window procedure adds the two parameters.
    EXPECT_EQ(SendMessageW(found.window, WM_USER + 7, 40, 2), 42);
    EXPECT_EQ(SendMessageW(found.window, WM_SETTEXT, 0, 0), 0);  // pointers do not cross
    EXPECT_TRUE(SetForegroundWindow(found.window));
    std::ifstream in(device.root() / "received.txt");
    std::stringstream received;
    received << in.rdbuf();
    EXPECT_EQ(received.str(), "--first arg\n%CommandLineEmpty%\n");

    // Killed, it leaves nothing behind that blocks the next start.
    child.kill();
    // A mutex whose owner died is expected to be granted as WAIT_OBJECT_0, not as WAIT_ABANDONED.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(find_peer().window, nullptr);
    EXPECT_FALSE(IsWindow(found.window));
    EXPECT_EQ(copy_data(found.window, u"late"), 0);
    CloseHandle(mutex);
}

TEST(NamedMutex, OwnershipWithinOneProcess) {
    tess::device::TestDevice device;
    HANDLE a = CreateMutexW(nullptr, TRUE, u"Local");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE b = CreateMutexW(nullptr, FALSE, u"LOCAL");  // names ignore case
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The owner may take it again and must release it as often.
    EXPECT_EQ(WaitForSingleObject(b, INFINITE), WAIT_OBJECT_0);
    // Both handles name one mutex, so releases through either count together: creation and the
    // wait make two, this leaves one, and the release through b further down leaves none. The
    // release after that fails.
    EXPECT_TRUE(ReleaseMutex(a));
    DWORD other = 0;
    // Ownership belongs to a thread, so another thread is needed to see the mutex as taken; this
    // one would simply take it once more.
    std::thread([&] { other = WaitForSingleObject(b, 0); }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(b));
    EXPECT_FALSE(ReleaseMutex(b));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    std::thread([&] {
        other = WaitForSingleObject(b, 0);
        // Released on the thread that took it, since no other thread could do so.
        ReleaseMutex(b);
    }).join();
    EXPECT_EQ(other, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(a));
    EXPECT_TRUE(CloseHandle(b));
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_FAILED);
    // Closing every handle forgets the name.
    HANDLE c = CreateMutexW(nullptr, FALSE, u"Local");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(c);
}

namespace {

// Sends raw bytes to this process's own listener and reads what comes back
// until it closes the connection.
std::string exchange(const std::string& bytes) {
    int fd = tess::platform::connect_to_process(::getpid());
    EXPECT_GE(fd, 0);
    // EXPECT_GE does not leave the function, so the failure is caught again here before the
    // descriptor is used.
    if (fd < 0)
        return {};
    (void)!::write(fd, bytes.data(), bytes.size());
    ::shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return answer;
}

// Builds an eight-byte header of operation and length, followed by the payload. The length is
// passed separately so that a test can claim a false one; frame(2, u64(0), 8) is a truthful frame
// of 16 bytes.
std::string frame(uint32_t op, const std::string& payload, uint32_t claimed_length) {
    std::string out(8, '\0');
    std::memcpy(out.data(), &op, 4);
    std::memcpy(out.data() + 4, &claimed_length, 4);
    return out + payload;
}

// These two give a number's bytes in the machine's own order, which fits because both ends run on
// the same machine.
std::string u64(uint64_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 8);
}
std::string u32(uint32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

}  // namespace

TEST(CrossProcess, HostileFramesGetNoAnswerAndChangeNothing) {
    tess::device::TestDevice device;
    // Static because a window procedure cannot be a lambda with captures; it is set to zero again
    // in case the test is repeated in one process.
    static int copies = 0;
    copies = 0;
    WNDCLASSW wc{};
    wc.lpszClassName = u"Listening";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // WM_SETTEXT is counted as well, so the final count of one also proves that the pointer
        // message below was not delivered.
        if (m == WM_COPYDATA || m == WM_SETTEXT)
            ++copies;
        return DefWindowProcW(h, m, w, l);
    };
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"Listening", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    std::string handle = u64(reinterpret_cast<uintptr_t>(w));
    const std::string hostile[] = {
        "",                                // nothing at all
        "\x01\x00",                        // a cut header
        frame(1, "", 0x7fffffff),          // a length beyond any frame
        frame(2, handle.substr(0, 5), 5),  // a cut request
        frame(2, handle + u32(WM_COPYDATA) + u64(0) + u64(0) + u32(1000) + "ab", 38),
        frame(99, "", 0),  // no such operation
    };
    for (const std::string& bytes : hostile) {
        // No messages are pumped here, so these answers have to come without the window procedure.
        std::string answer = exchange(bytes);
        // Either no answer, or an answer of result 0.
        EXPECT_TRUE(answer.empty() || answer == frame(2, u64(0), 8)) << answer.size();
    }
    // A message that carries a pointer is not delivered, nor is one to a
    // handle that is no window; the listener still serves properly.
    std::string settext = handle + u32(WM_SETTEXT) + u64(0) + u64(0x1234) + u32(0);
    EXPECT_EQ(exchange(frame(2, settext, static_cast<uint32_t>(settext.size()))),
              frame(2, u64(0), 8));
    std::string stale = u64(0x99999999) + u32(WM_COPYDATA) + u64(0) + u64(0) + u32(0);
    EXPECT_EQ(exchange(frame(2, stale, static_cast<uint32_t>(stale.size()))), frame(2, u64(0), 8));
    std::string copy = handle + u32(WM_COPYDATA) + u64(0) + u64(0) + u32(2) + "hi";
    // Served on this thread's message loop: pump while the answer comes.
    std::string answer;
    // The exchange blocks until it is answered, so it needs a thread of its own while this one
    // pumps. The posted WM_APP ends the loop even if the answer is empty.
    std::thread client([&] {
        answer = exchange(frame(2, copy, static_cast<uint32_t>(copy.size())));
        PostMessageW(w, WM_APP, 0, 0);
    });
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_APP) {
        DispatchMessageW(&msg);
    }
    // The client writes the answer, so it is read only after the join.
    client.join();
    EXPECT_EQ(copies, 1);
    // Eight bytes of header and eight of result.
    EXPECT_EQ(answer.size(), 16u);
    DestroyWindow(w);
    // The class can go only once its window has been destroyed.
    UnregisterClassW(u"Listening", nullptr);
}
