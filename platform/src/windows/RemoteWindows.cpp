// The other processes of the device, reached through local sockets. Each
// process with top-level windows listens on an abstract socket whose name
// comes from the device root and its process id, and leaves its id as an
// empty file in "<root>/.system/windows/" so others can find it. A file
// whose process no longer answers is removed by whoever finds it; the
// socket itself dies with its process.
//
// Only peers of the same user are answered. Requests are small frames
// (operation, length, payload), every field bounds-checked; a window is
// addressed by its handle value in its own process and must be a live
// window there. Sent messages are limited to those whose parameters are
// plain numbers (WM_NULL, WM_CLOSE, WM_USER and above) and WM_COPYDATA,
// whose data is carried across.
#include "RemoteWindows.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "Activation.h"
#include "Device.h"
#include "Dispatch.h"
#include "ThreadQueue.h"
#include "WindowManager.h"

namespace tess::platform {

namespace {

namespace fs = std::filesystem;

enum Op : uint32_t { kList = 1, kSend = 2, kForeground = 3, kAlive = 4 };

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

fs::path peers_folder() {
    return tess::device::Device::root() / ".system" / "windows";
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

bool sendable(UINT msg) {
    return msg == WM_NULL || msg == WM_CLOSE || msg == WM_COPYDATA || msg >= WM_USER;
}

std::string answer_list() {
    Writer w;
    auto lock = wm().lock();
    std::vector<std::shared_ptr<Window>> tops;
    for (HWND h : wm().top_levels()) {
        auto win = wm().local(h);
        if (win && !win->destroying)
            tops.push_back(win);
    }
    w.u32(static_cast<uint32_t>(tops.size()));
    for (const auto& win : tops) {
        w.u64(reinterpret_cast<uintptr_t>(win->hwnd));
        w.u64(reinterpret_cast<uintptr_t>(win->owner));
        w.u32(win->style);
        w.u32(win->ex_style);
        w.text(win->class_name);
        w.text(win->text);
    }
    return w.data();
}

std::string answer_send(Reader& r) {
    uint64_t handle = r.u64();
    UINT msg = r.u32();
    uint64_t wparam = r.u64();
    uint64_t lparam = r.u64();
    std::string data = r.bytes();
    Writer w;
    LRESULT result = 0;
    if (r.ok() && sendable(msg) && served_window(handle)) {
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
    switch (op) {
        case kList:
            answer = answer_list();
            break;
        case kSend:
            answer = answer_send(r);
            break;
        case kForeground:
        case kAlive: {
            uint64_t handle = r.u64();
            bool live = r.ok() && served_window(handle) != nullptr;
            if (live && op == kForeground) {
                HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
                // The activation messages run on the window's own thread.
                activate_window(hwnd);
            }
            Writer w;
            w.u32(live ? 1 : 0);
            answer = w.data();
            break;
        }
        default:
            return;
    }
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
    fs::path marker;
};

Publication& publication() {
    static Publication* p = new Publication;
    return *p;
}

// At exit the process takes its marker away, so that a finished run leaves
// nothing in the device's system folder. A forked child that exits runs the
// same handler and leaves its parent's marker alone.
void remove_own_marker() {
    Publication& p = publication();
    std::lock_guard lock(p.mutex);
    if (p.pid == ::getpid() && !p.marker.empty()) {
        std::error_code ec;
        fs::remove(p.marker, ec);
    }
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

HWND stand_in(int pid, uint64_t handle, DWORD style, DWORD ex_style, std::u16string cls,
              std::u16string text) {
    StandIns& s = stand_ins();
    std::lock_guard lock(s.mutex);
    auto key = std::make_pair(pid, handle);
    auto it = s.by_remote.find(key);
    std::shared_ptr<Window> w = it != s.by_remote.end() ? wm().any(it->second) : nullptr;
    if (!w) {
        w = std::make_shared<Window>();
        w->remote = RemoteWindow{pid, handle};
        w->hwnd = static_cast<HWND>(HandleTable::instance().add(w));
        s.by_remote[key] = w->hwnd;
    }
    auto wlock = wm().lock();
    w->style = style;
    w->ex_style = ex_style;
    w->class_name = std::move(cls);
    w->text = std::move(text);
    return w->hwnd;
}

// Drops the stand-ins of a process that is gone, or of its windows that
// are gone (everything of `pid` not in `alive`).
void forget_stand_ins(int pid, const std::vector<HWND>& alive) {
    StandIns& s = stand_ins();
    std::lock_guard lock(s.mutex);
    for (auto it = s.by_remote.begin(); it != s.by_remote.end();) {
        if (it->first.first == pid &&
            std::find(alive.begin(), alive.end(), it->second) == alive.end()) {
            HandleTable::instance().remove(it->second, HandleKind::Window);
            it = s.by_remote.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<HWND> list_peer(int pid, bool& answered) {
    std::string answer;
    std::vector<HWND> out;
    answered = request(pid, kList, {}, answer);
    if (!answered)
        return out;
    Reader r(answer);
    uint32_t count = r.u32();
    std::vector<uint64_t> owners;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        uint64_t handle = r.u64();
        uint64_t owner = r.u64();
        DWORD style = r.u32();
        DWORD ex_style = r.u32();
        std::u16string cls = r.text();
        std::u16string text = r.text();
        if (!r.ok()) {
            break;
        }
        out.push_back(stand_in(pid, handle, style, ex_style, std::move(cls), std::move(text)));
        owners.push_back(owner);
    }
    // Owners are top-level windows of the same process, so their stand-ins
    // are among these; a pop-up's owner is what GetParent reports for it.
    std::map<uint64_t, HWND> by_handle;
    for (HWND h : out) {
        if (auto w = wm().any(h)) {
            by_handle[w->remote->handle] = h;
        }
    }
    auto lock = wm().lock();
    for (size_t i = 0; i < out.size(); ++i) {
        auto w = wm().any(out[i]);
        auto it = by_handle.find(owners[i]);
        if (w) {
            w->owner = it != by_handle.end() ? it->second : nullptr;
        }
    }
    return out;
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
    Publication& p = publication();
    std::lock_guard lock(p.mutex);
    const fs::path& root = tess::device::Device::root();
    if (p.server >= 0 && p.root == root && p.pid == ::getpid()) {
        return;
    }
    if (p.server >= 0 && p.pid == ::getpid()) {
        // Wakes the old listener, whose accept then fails and ends it.
        ::shutdown(p.server, SHUT_RDWR);
        std::error_code ec;
        fs::remove(p.marker, ec);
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
    std::error_code ec;
    fs::create_directories(peers_folder(), ec);
    p.root = root;
    p.pid = ::getpid();
    p.server = server;
    p.marker = peers_folder() / std::to_string(p.pid);
    if (FILE* f = std::fopen(p.marker.c_str(), "w")) {
        std::fclose(f);
    }
    static std::once_flag at_exit;
    std::call_once(at_exit, [] { std::atexit(remove_own_marker); });
    std::thread(listen_forever, server).detach();
}

std::vector<HWND> remote_top_levels() {
    std::vector<HWND> out;
    if (!tess::device::Device::booted())
        return out;
    std::error_code ec;
    int self = ::getpid();
    for (const auto& entry : fs::directory_iterator(peers_folder(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.size() > 9 ||
            name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        int pid = std::stoi(name);
        if (pid == self)
            continue;
        bool answered = false;
        std::vector<HWND> windows = list_peer(pid, answered);
        if (!answered) {
            // Nobody listens there any more: the process is gone.
            fs::remove(entry.path(), ec);
        }
        forget_stand_ins(pid, windows);
        out.insert(out.end(), windows.begin(), windows.end());
    }
    return out;
}

bool remote_window_alive(const RemoteWindow& remote) {
    Writer w;
    w.u64(remote.handle);
    std::string answer;
    if (!request(remote.pid, kAlive, w.data(), answer))
        return false;
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

LRESULT remote_send(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!sendable(msg)) {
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

bool remote_set_foreground(const RemoteWindow& remote) {
    Writer w;
    w.u64(remote.handle);
    std::string answer;
    if (!request(remote.pid, kForeground, w.data(), answer))
        return false;
    Reader r(answer);
    return r.u32() == 1 && r.ok();
}

}  // namespace tess::platform
