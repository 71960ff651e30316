// The other processes of the device, reached through local sockets. Each
// process with top-level windows listens on an abstract socket whose name
// comes from the device root and its process id; the device's table says
// which processes there are, and the socket itself dies with its process.
//
// Only peers of the same user are answered. Requests are small frames
// (operation, length, payload), every field bounds-checked; a window is
// addressed by its handle value in its own process and must be a live
// window there. Sent messages are limited to those whose parameters are
// plain numbers (WM_NULL, WM_CLOSE, WM_USER and above) and WM_COPYDATA,
// whose data is carried across. A request counts as work for the process
// that takes it, so the device's clock waits until it has been handled.
#include "RemoteWindows.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Activation.h"
#include "Device.h"
#include "DeviceProcesses.h"
#include "Dispatch.h"
#include "FocusState.h"
#include "KeyState.h"
#include "Stylus.h"
#include "ThreadQueue.h"
#include "WindowManager.h"
#include "WindowTable.h"

namespace tess::platform {

namespace {

namespace fs = std::filesystem;

enum Op : uint32_t { kSend = 2, kForeground = 3, kPen = 5, kKey = 6, kChar = 7, kPost = 8 };

constexpr uint32_t kMaxFrame = 1u << 20;  // no request or answer is larger
constexpr uint32_t kMaxText = 1024;       // class names and texts, in characters
constexpr int kIoTimeoutMs = 5000;        // a peer that stalls this long is given up

WindowManager& wm() {
    return WindowManager::instance();
}

// ---- Framing -------------------------------------------------------------

class Writer {
  public:
    void u32(uint32_t v) { raw(&v, 4); }
    void u64(uint64_t v) { raw(&v, 8); }
    void text(const std::u16string& t) {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(t.size(), kMaxText));
        u32(n);
        raw(t.data(), n * 2);
    }
    void bytes(const void* data, uint32_t n) {
        u32(n);
        raw(data, n);
    }
    const std::string& data() const { return out_; }

  private:
    void raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    std::string out_;
};

// Reads fields off a received frame; any read past the end fails the whole
// frame (ok() turns false and stays false).
class Reader {
  public:
    explicit Reader(const std::string& in) : in_(in) {}
    uint32_t u32() {
        uint32_t v = 0;
        raw(&v, 4);
        return v;
    }
    uint64_t u64() {
        uint64_t v = 0;
        raw(&v, 8);
        return v;
    }
    std::u16string text() {
        uint32_t n = u32();
        if (n > kMaxText) {
            ok_ = false;
            return {};
        }
        std::u16string t(n, u'\0');
        raw(t.data(), n * 2);
        return ok_ ? t : std::u16string{};
    }
    std::string bytes() {
        uint32_t n = u32();
        if (!ok_ || n > in_.size() - pos_) {
            ok_ = false;
            return {};
        }
        std::string b = in_.substr(pos_, n);
        pos_ += n;
        return b;
    }
    bool ok() const { return ok_; }

  private:
    void raw(void* p, size_t n) {
        if (!ok_ || n > in_.size() - pos_) {
            ok_ = false;
            std::memset(p, 0, n);
            return;
        }
        std::memcpy(p, in_.data() + pos_, n);
        pos_ += n;
    }
    const std::string& in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

bool wait_fd(int fd, short events, int timeout_ms) {
    pollfd p{fd, events, 0};
    int r;
    while ((r = ::poll(&p, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    return r > 0 && (p.revents & events);
}

bool write_all(int fd, const void* data, size_t n) {
    auto* p = static_cast<const char*>(data);
    while (n > 0) {
        if (!wait_fd(fd, POLLOUT, kIoTimeoutMs))
            return false;
        ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// `idle` runs while waiting for data (the caller serves what is sent to
// its own windows meanwhile); without it the wait is bounded.
bool read_all(int fd, void* data, size_t n, const std::function<void()>& idle) {
    auto* p = static_cast<char*>(data);
    auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIoTimeoutMs);
    while (n > 0) {
        if (!wait_fd(fd, POLLIN, idle ? 10 : kIoTimeoutMs)) {
            if (!idle || std::chrono::steady_clock::now() > give_up)
                return false;
            idle();
            continue;
        }
        ssize_t r = ::recv(fd, p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool send_frame(int fd, uint32_t op, const std::string& payload) {
    uint32_t header[2] = {op, static_cast<uint32_t>(payload.size())};
    return write_all(fd, header, sizeof header) && write_all(fd, payload.data(), payload.size());
}

bool receive_frame(int fd, uint32_t& op, std::string& payload,
                   const std::function<void()>& idle = {}) {
    uint32_t header[2];
    if (!read_all(fd, header, sizeof header, idle) || header[1] > kMaxFrame)
        return false;
    op = header[0];
    payload.assign(header[1], '\0');
    return read_all(fd, payload.data(), payload.size(), idle);
}

// ---- Addresses -------------------------------------------------------------

uint64_t root_hash() {
    std::string root = tess::device::Device::root().string();
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : root)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

sockaddr_un address_of(int pid, socklen_t& length) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Abstract name: a leading NUL, then the text; nothing on disk.
    int n = std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "tessarine/%016llx/%d",
                          static_cast<unsigned long long>(root_hash()), pid);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
    return addr;
}

int connect_to(int pid) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    socklen_t length;
    sockaddr_un addr = address_of(pid, length);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request and its answer; `idle` as for read_all.
bool request(int pid, uint32_t op, const std::string& payload, std::string& answer,
             const std::function<void()>& idle = {}) {
    int fd = connect_to(pid);
    if (fd < 0)
        return false;
    uint32_t answer_op = 0;
    bool ok = send_frame(fd, op, payload) && receive_frame(fd, answer_op, answer, idle) &&
              answer_op == op;
    ::close(fd);
    return ok;
}

// ---- Serving -------------------------------------------------------------

std::shared_ptr<Window> served_window(uint64_t handle) {
    return wm().local(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)));
}

// What may go to a window of another process: messages whose parameters
// carry no pointer or handle of the sender. A command or a change of
// settings does so only with an lParam of 0 (a control's window, a
// section's name).
bool sendable(UINT msg, uint64_t lparam) {
    if (msg == WM_COMMAND || msg == WM_SETTINGCHANGE)
        return lparam == 0;
    return msg == WM_NULL || msg == WM_CLOSE || msg == WM_COPYDATA || msg >= WM_USER;
}

bool pen_message(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_MOUSEMOVE ||
           msg == WM_LBUTTONUP;
}

// Registered messages (0xC000 and above) may carry a window of the sender
// in wParam, as a handle that names one window on the whole device would:
// a top-level window of the sending process becomes its stand-in here.
uint64_t sender_window(int peer, UINT msg, uint64_t wparam) {
    if (msg < 0xC000 || wparam == 0) {
        return wparam;
    }
    HWND stand = remote_stand_in(peer, wparam);
    return stand != nullptr ? reinterpret_cast<uintptr_t>(stand) : wparam;
}

std::string answer_send(Reader& r, int peer) {
    uint64_t handle = r.u64();
    UINT msg = r.u32();
    uint64_t wparam = sender_window(peer, msg, r.u64());
    uint64_t lparam = r.u64();
    std::string data = r.bytes();
    Writer w;
    LRESULT result = 0;
    if (r.ok() && sendable(msg, lparam) && served_window(handle)) {
        HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
        if (msg == WM_COPYDATA) {
            COPYDATASTRUCT cds{};
            cds.dwData = static_cast<ULONG_PTR>(lparam);
            cds.cbData = static_cast<DWORD>(data.size());
            cds.lpData = data.empty() ? nullptr : data.data();
            result = send_to_window(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        } else {
            result =
                send_to_window(hwnd, msg, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
        }
    }
    w.u64(static_cast<uint64_t>(result));
    return w.data();
}

std::string answer_post(Reader& r, int peer) {
    uint64_t handle = r.u64();
    UINT msg = r.u32();
    uint64_t wparam = sender_window(peer, msg, r.u64());
    uint64_t lparam = r.u64();
    Writer w;
    bool ok = r.ok() && msg != WM_COPYDATA && sendable(msg, lparam) && served_window(handle);
    if (ok) {
        HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
        ok = PostMessageW(hwnd, msg, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam)) != 0;
    }
    w.u32(ok ? 1 : 0);
    return w.data();
}

std::string answer_pen(Reader& r) {
    UINT msg = r.u32();
    int32_t x = static_cast<int32_t>(r.u32());
    int32_t y = static_cast<int32_t>(r.u32());
    uint32_t pressed = r.u32();
    Writer w;
    HWND to = nullptr;
    if (r.ok() && pen_message(msg) && pressed <= 1)
        to = tess::device::Stylus::arrive(msg, x, y, pressed == 1);
    w.u64(reinterpret_cast<uintptr_t>(to));
    return w.data();
}

std::string answer_key(Reader& r) {
    uint32_t vk = r.u32();
    uint32_t scan = r.u32();
    uint32_t flags = r.u32();
    Writer w;
    bool ok = r.ok() && vk < 256 && scan < 256;
    if (ok)
        inject_key_here(static_cast<BYTE>(vk), static_cast<BYTE>(scan), flags);
    w.u32(ok ? 1 : 0);
    return w.data();
}

std::string answer_char(Reader& r) {
    uint32_t c = r.u32();
    Writer w;
    bool ok = r.ok() && c <= 0xFFFF;
    if (ok)
        ok = post_character_here(static_cast<WCHAR>(c));
    w.u32(ok ? 1 : 0);
    return w.data();
}

void serve(int client) {
    // Same user only: a socket anyone on the host can reach must not let
    // other users drive this device's windows.
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
        cred.uid != ::getuid()) {
        return;
    }
    uint32_t op = 0;
    std::string payload;
    if (!receive_frame(client, op, payload))
        return;
    Reader r(payload);
    std::string answer;
    // The request is work: until this process's loop has looked again,
    // the device's clock waits for it.
    tess::device::DeviceProcesses::note_work();
    switch (op) {
        case kSend:
            answer = answer_send(r, cred.pid);
            break;
        case kForeground: {
            uint64_t handle = r.u64();
            bool live = r.ok() && served_window(handle) != nullptr;
            if (live) {
                HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
                // The activation messages run on the window's own thread.
                activate_window(hwnd);
            }
            Writer w;
            w.u32(live ? 1 : 0);
            answer = w.data();
            break;
        }
        case kPost:
            answer = answer_post(r, cred.pid);
            break;
        case kPen:
            answer = answer_pen(r);
            break;
        case kKey:
            answer = answer_key(r);
            break;
        case kChar:
            answer = answer_char(r);
            break;
        default:
            return;
    }
    // And what it left in a queue here is work too: the loop may have
    // looked, and found the queue still empty, after the count above.
    tess::device::DeviceProcesses::note_work();
    send_frame(client, op, answer);
}

// Where this process answers: the device root and process id the socket
// was made for. A process that boots another device (tests do) or a forked
// child answers anew.
struct Publication {
    std::mutex mutex;
    fs::path root;
    int pid = 0;
    int server = -1;
};

Publication& publication() {
    static Publication* p = new Publication;
    return *p;
}

void listen_forever(int server) {
    for (;;) {
        int client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            ::close(server);
            return;
        }
        serve(client);
        ::close(client);
    }
}

// ---- Stand-ins -------------------------------------------------------------

struct StandIns {
    std::mutex mutex;
    std::map<std::pair<int, uint64_t>, HWND> by_remote;
};

StandIns& stand_ins() {
    static StandIns* s = new StandIns;
    return *s;
}

// The stand-in of a window of another process, made or refreshed from
// what the table says of it. Takes the window manager's lock after the
// stand-ins' own, never while holding it.
HWND stand_in(const TableWindow& t) {
    std::shared_ptr<Window> w;
    {
        StandIns& s = stand_ins();
        std::lock_guard lock(s.mutex);
        auto key = std::make_pair(t.pid, t.handle);
        auto it = s.by_remote.find(key);
        w = it != s.by_remote.end() ? wm().any(it->second) : nullptr;
        if (!w) {
            w = std::make_shared<Window>();
            w->remote = RemoteWindow{t.pid, t.handle};
            w->hwnd = static_cast<HWND>(HandleTable::instance().add(w));
            s.by_remote[key] = w->hwnd;
        }
    }
    auto wlock = wm().lock();
    w->style = t.style;
    w->ex_style = t.ex_style;
    w->rect = t.rect;
    w->class_name = t.class_name;
    w->text = t.title;
    return w->hwnd;
}

// Drops the stand-ins of windows that are no longer in the table.
void forget_stand_ins(const std::vector<TableWindow>& table) {
    StandIns& s = stand_ins();
    std::lock_guard lock(s.mutex);
    for (auto it = s.by_remote.begin(); it != s.by_remote.end();) {
        bool listed = std::any_of(table.begin(), table.end(), [&](const TableWindow& t) {
            return t.pid == it->first.first && t.handle == it->first.second;
        });
        if (!listed) {
            HandleTable::instance().remove(it->second, HandleKind::Window);
            it = s.by_remote.erase(it);
        } else {
            ++it;
        }
    }
}

// Serves what other threads and processes send to this thread's windows
// while it waits for an answer itself.
void serve_own_queue() {
    auto q = ThreadQueue::current();
    while (auto s = q->take_sent()) {
        ThreadQueue::complete(s, send_to_window(s->hwnd, s->message, s->wparam, s->lparam));
    }
}

}  // namespace

int connect_to_process(int pid) {
    return connect_to(pid);
}

void publish_windows() {
    if (!tess::device::Device::ensure_booted()) {
        return;
    }
    join_device();
    Publication& p = publication();
    std::lock_guard lock(p.mutex);
    const fs::path& root = tess::device::Device::root();
    if (p.server >= 0 && p.root == root && p.pid == ::getpid()) {
        return;
    }
    if (p.server >= 0 && p.pid == ::getpid()) {
        // Wakes the old listener, whose accept then fails and ends it.
        ::shutdown(p.server, SHUT_RDWR);
    }
    p.server = -1;
    int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0) {
        return;
    }
    socklen_t length;
    sockaddr_un addr = address_of(::getpid(), length);
    if (::bind(server, reinterpret_cast<sockaddr*>(&addr), length) != 0 ||
        ::listen(server, 16) != 0) {
        ::close(server);
        return;
    }
    p.root = root;
    p.pid = ::getpid();
    p.server = server;
    std::thread(listen_forever, server).detach();
}

std::vector<HWND> remote_top_levels() {
    std::vector<HWND> out;
    auto table = table_windows();
    if (!table)
        return out;
    const int self = ::getpid();
    std::vector<TableWindow> others;
    for (const TableWindow& t : *table) {
        if (t.pid != self)
            others.push_back(t);
    }
    forget_stand_ins(others);
    std::map<std::pair<int, uint64_t>, HWND> by_handle;
    for (const TableWindow& t : others) {
        HWND h = stand_in(t);
        by_handle[{t.pid, t.handle}] = h;
        out.push_back(h);
    }
    // Owners are top-level windows of the same process, so their stand-ins
    // are among these; a pop-up's owner is what GetParent reports for it.
    auto lock = wm().lock();
    for (size_t i = 0; i < others.size(); ++i) {
        auto w = wm().any(out[i]);
        auto it = by_handle.find({others[i].pid, others[i].owner});
        if (w)
            w->owner = others[i].owner != 0 && it != by_handle.end() ? it->second : nullptr;
    }
    return out;
}

HWND remote_stand_in(int pid, uint64_t handle) {
    auto table = table_windows();
    if (!table)
        return nullptr;
    for (const TableWindow& t : *table) {
        if (t.pid == pid && t.handle == handle)
            return stand_in(t);
    }
    return nullptr;
}

HWND remote_stand_in(const TableWindow& window) {
    return stand_in(window);
}

bool remote_window_alive(const RemoteWindow& remote) {
    return table_has(remote.pid, remote.handle);
}

LRESULT remote_send(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!sendable(msg, static_cast<uint64_t>(lparam))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Writer w;
    w.u64(remote.handle);
    w.u32(msg);
    if (msg == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (cds == nullptr || cds->cbData > kMaxFrame / 2 ||
            (cds->cbData > 0 && cds->lpData == nullptr)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        w.u64(0);
        w.u64(cds->dwData);
        w.bytes(cds->lpData, cds->cbData);
    } else {
        w.u64(wparam);
        w.u64(static_cast<uint64_t>(lparam));
        w.bytes(nullptr, 0);
    }
    std::string answer;
    if (!request(remote.pid, kSend, w.data(), answer, serve_own_queue)) {
        return 0;
    }
    Reader r(answer);
    return static_cast<LRESULT>(r.u64());
}

bool remote_deliverable(UINT msg, LPARAM lparam) {
    return sendable(msg, static_cast<uint64_t>(lparam));
}

bool remote_post(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COPYDATA || !sendable(msg, static_cast<uint64_t>(lparam))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    Writer w;
    w.u64(remote.handle);
    w.u32(msg);
    w.u64(wparam);
    w.u64(static_cast<uint64_t>(lparam));
    std::string answer;
    if (!request(remote.pid, kPost, w.data(), answer)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

bool remote_set_foreground(const RemoteWindow& remote) {
    Writer w;
    w.u64(remote.handle);
    std::string answer;
    if (!request(remote.pid, kForeground, w.data(), answer, serve_own_queue))
        return false;
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

uint64_t remote_pen(int pid, UINT message, POINT screen, bool pressed) {
    Writer w;
    w.u32(message);
    w.u32(static_cast<uint32_t>(screen.x));
    w.u32(static_cast<uint32_t>(screen.y));
    w.u32(pressed ? 1 : 0);
    std::string answer;
    if (!request(pid, kPen, w.data(), answer, serve_own_queue))
        return 0;
    Reader r(answer);
    uint64_t to = r.u64();
    return r.ok() ? to : 0;
}

bool remote_key(int pid, BYTE vk, BYTE scan, DWORD flags) {
    Writer w;
    w.u32(vk);
    w.u32(scan);
    w.u32(flags);
    std::string answer;
    if (!request(pid, kKey, w.data(), answer, serve_own_queue))
        return false;
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

bool remote_char(int pid, WCHAR c) {
    Writer w;
    w.u32(c);
    std::string answer;
    if (!request(pid, kChar, w.data(), answer, serve_own_queue))
        return false;
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

}  // namespace tess::platform
