#include "SharedDevice.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <windows.h>

#include "Device.h"
#include "MonotonicTime.h"

namespace tess::device {

namespace fs = std::filesystem;
using namespace shared;

namespace {

// A holder of the lock that does not let go within this time is taken to
// be stuck (stopped, or looping); the tables are then used without it.
constexpr int64_t kLockPatienceNs = 2'000'000'000;

struct Current {
    std::mutex mutex;
    std::shared_ptr<SharedDevice> device;
    uint64_t boot = 0;
    std::vector<std::shared_ptr<SharedDevice>> retired;  // never unmapped
};

Current& current_state() {
    static Current* c = new Current;
    return *c;
}

std::atomic<SharedDevice::EventHandler> g_handler{nullptr};
std::atomic<SharedDevice::PassedOn> g_passed_on{nullptr};

// The file of the device this process made: taken away when the process
// ends, so that a finished run leaves nothing in the device's system
// folder. Whoever still maps it keeps its pages; the next start makes a
// new one.
struct MadeFile {
    std::mutex mutex;
    fs::path file;
    pid_t pid = 0;
};

MadeFile& made_file() {
    static MadeFile* m = new MadeFile;
    return *m;
}

void remove_made_file() {
    MadeFile& m = made_file();
    std::lock_guard lock(m.mutex);
    if (m.pid == ::getpid() && !m.file.empty()) {
        std::error_code ec;
        fs::remove(m.file, ec);
    }
}

void remember_made_file(const fs::path& file) {
    MadeFile& m = made_file();
    std::lock_guard lock(m.mutex);
    m.file = file;
    m.pid = ::getpid();
    static std::once_flag at_exit;
    std::call_once(at_exit, [] { std::atexit(remove_made_file); });
}

// Takes the file lock within the patience; false when the holder would
// not let go.
bool lock_file(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int64_t give_up = monotonic_ns() + kLockPatienceNs;
    int64_t pause_ns = 20'000;
    while (monotonic_ns() < give_up) {
        timespec pause{0, static_cast<long>(pause_ns)};
        nanosleep(&pause, nullptr);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        pause_ns = std::min<int64_t>(pause_ns * 2, 1'000'000);
    }
    return false;
}

std::atomic_ref<uint32_t> word(uint32_t& w) {
    return std::atomic_ref<uint32_t>(w);
}

bool rect_sane(const Rect& r) {
    auto ok = [](int32_t v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; };
    return ok(r.left) && ok(r.top) && ok(r.right) && ok(r.bottom) && r.left <= r.right &&
           r.top <= r.bottom;
}

bool name_sane(const Name& n) {
    return n.length <= static_cast<uint32_t>(kNameChars);
}

bool pid_plausible(int32_t pid) {
    return pid > 0 && pid < (1 << 22);
}

void unite(Rect& into, uint32_t& has, const Rect& r) {
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (!has) {
        into = r;
        has = 1;
        return;
    }
    into = {std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right),
            std::max(into.bottom, r.bottom)};
}

// Remembers the answers of one validation, so each process is asked once.
class Liveness {
  public:
    bool alive(int32_t pid) {
        if (pid == self_)
            return true;
        for (auto& [p, a] : known_) {
            if (p == pid)
                return a;
        }
        bool a = pid_plausible(pid) && SharedDevice::process_alive(pid);
        if (known_.size() < 64)
            known_.emplace_back(pid, a);
        return a;
    }

  private:
    int32_t self_ = ::getpid();
    std::vector<std::pair<int32_t, bool>> known_;
};

}  // namespace

bool SharedDevice::process_alive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

void SharedDevice::set_name(Name& name, std::u16string_view text) {
    size_t n = std::min<size_t>(text.size(), kNameChars);
    // A cut never leaves half of a character that takes two units.
    if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
        --n;
    std::copy_n(text.data(), n, name.chars);
    name.chars[n] = 0;
    name.length = static_cast<uint32_t>(n);
}

std::u16string SharedDevice::name_of(const Name& name) {
    if (!name_sane(name))
        return {};
    return std::u16string(name.chars, name.length);
}

std::shared_ptr<SharedDevice> SharedDevice::current() {
    if (!Device::booted())
        return nullptr;
    uint64_t boot = Device::boot_count();
    Current& c = current_state();
    std::lock_guard lock(c.mutex);
    if (!c.device || c.boot != boot) {
        if (c.device) {
            c.device->retired_ = true;
            c.retired.push_back(c.device);
        }
        c.device = open(Device::root());
        c.boot = boot;
    }
    return c.device;
}

void SharedDevice::forget_current() {
    Current& c = current_state();
    std::lock_guard lock(c.mutex);
    if (c.device) {
        c.device->retired_ = true;
        c.retired.push_back(c.device);
    }
    c.device = nullptr;
    c.boot = 0;
}

std::shared_ptr<SharedDevice> SharedDevice::open(const fs::path& root) {
    std::error_code ec;
    fs::create_directories(root / ".system", ec);
    std::shared_ptr<SharedDevice> d(new SharedDevice);
    d->file_ = root / ".system" / "device.shm";
    d->fd_ = ::open(d->file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (d->fd_ < 0)
        return nullptr;
    bool locked = lock_file(d->fd_);
    // Take the size of a device whose maker still runs; make anew otherwise.
    // A process that boots again the device it made itself makes it anew,
    // with the size its settings have now.
    const DeviceSettings& settings = Device::settings();
    d->width_ = settings.screen_width;
    d->height_ = settings.screen_height;
    d->dpi_ = settings.dpi;
    d->device_class_ = settings.device_class;
    d->os_major_ = settings.os_major;
    d->os_minor_ = settings.os_minor;
    Header existing{};
    struct stat st {};
    bool adopt = false;
    if (::fstat(d->fd_, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Header)) &&
        ::pread(d->fd_, &existing, sizeof existing, 0) == static_cast<ssize_t>(sizeof existing)) {
        bool sane = existing.magic == kMagic && existing.version == kVersion &&
                    existing.width > 0 && existing.width <= 4096 && existing.height > 0 &&
                    existing.height <= 4096 && existing.dpi > 0 && existing.dpi <= 1000 &&
                    existing.device_class <= static_cast<uint32_t>(DeviceClass::Smartphone) &&
                    existing.os_major >= 0 && existing.os_minor >= 0;
        uint64_t wanted = kPixelsOffset + static_cast<uint64_t>(existing.width) *
                                              static_cast<uint64_t>(existing.height) * 4;
        adopt = sane && static_cast<uint64_t>(st.st_size) >= wanted &&
                existing.creator_pid != ::getpid() && process_alive(existing.creator_pid);
    }
    if (adopt && Device::screen_overridden() &&
        (existing.width != d->width_ || existing.height != d->height_)) {
        // Asked for another screen than the running device has: this
        // process keeps a screen of its own.
        if (locked)
            ::flock(d->fd_, LOCK_UN);
        return nullptr;
    }
    if (adopt) {
        d->width_ = existing.width;
        d->height_ = existing.height;
        d->dpi_ = existing.dpi;
        d->device_class_ = static_cast<DeviceClass>(existing.device_class);
        d->os_major_ = existing.os_major;
        d->os_minor_ = existing.os_minor;
    }
    d->size_ = kPixelsOffset + static_cast<size_t>(d->width_) * static_cast<size_t>(d->height_) * 4;
    // The file only ever grows: a process that still maps it (one whose
    // maker could not be told alive, say after damage) must never find its
    // pages gone.
    if (!adopt && st.st_size < static_cast<off_t>(d->size_) &&
        ::ftruncate(d->fd_, static_cast<off_t>(d->size_)) != 0) {
        if (locked)
            ::flock(d->fd_, LOCK_UN);
        return nullptr;
    }
    void* map = ::mmap(nullptr, d->size_, PROT_READ | PROT_WRITE, MAP_SHARED, d->fd_, 0);
    if (map == MAP_FAILED) {
        if (locked)
            ::flock(d->fd_, LOCK_UN);
        return nullptr;
    }
    d->tables_ = static_cast<Tables*>(map);
    d->pixels_ = reinterpret_cast<uint32_t*>(static_cast<char*>(map) + kPixelsOffset);
    if (adopt) {
        d->epoch_ns_ = d->tables_->header.epoch_ns;
        d->creator_pid_ = existing.creator_pid;
    } else {
        d->make_tables_anew();
        std::memset(d->pixels_, 0, static_cast<size_t>(d->width_) * d->height_ * 4);
        remember_made_file(d->file_);
    }
    if (locked)
        ::flock(d->fd_, LOCK_UN);
    return d;
}

SharedDevice::~SharedDevice() {
    if (tables_ != nullptr)
        ::munmap(tables_, size_);
    if (fd_ >= 0)
        ::close(fd_);
}

void SharedDevice::make_tables_anew() {
    std::memset(tables_, 0, sizeof(Tables));
    Header& h = tables_->header;
    h.magic = kMagic;
    h.version = kVersion;
    h.width = width_;
    h.height = height_;
    h.dpi = dpi_;
    h.device_class = static_cast<uint32_t>(device_class_);
    h.os_major = os_major_;
    h.os_minor = os_minor_;
    creator_pid_ = ::getpid();
    h.creator_pid = creator_pid_;
    if (epoch_ns_ == 0)
        epoch_ns_ = monotonic_ns();
    h.epoch_ns = epoch_ns_;
}

SharedDevice::Guard::Guard(SharedDevice& device) : device_(device), local_(device.mutex_) {
    file_locked_ = lock_file(device_.fd_);
    device_.validate();
}

SharedDevice::Guard::~Guard() {
    if (file_locked_)
        ::flock(device_.fd_, LOCK_UN);
}

ProcessSlot* SharedDevice::Guard::own_slot() {
    Tables& t = tables();
    const int32_t self = ::getpid();
    ProcessSlot* free_slot = nullptr;
    for (ProcessSlot& s : t.processes) {
        if (s.state != static_cast<uint32_t>(ProcessState::Free) && s.pid == self) {
            s.state = static_cast<uint32_t>(ProcessState::Running);
            device_.own_index_ = static_cast<int>(&s - t.processes);
            return &s;
        }
        if (free_slot == nullptr && s.state == static_cast<uint32_t>(ProcessState::Free))
            free_slot = &s;
    }
    if (free_slot == nullptr)
        return nullptr;
    *free_slot = ProcessSlot{};
    free_slot->state = static_cast<uint32_t>(ProcessState::Running);
    free_slot->pid = self;
    std::u16string program = Device::program_path();
    size_t cut = program.find_last_of(u"\\/");
    set_name(free_slot->program, cut == std::u16string::npos ? program : program.substr(cut + 1));
    free_slot->work = 1;  // busy until it first finds nothing to do
    device_.own_index_ = static_cast<int>(free_slot - t.processes);
    return free_slot;
}

void SharedDevice::validate() {
    Tables& t = *tables_;
    Header& h = t.header;
    bool changed = false;
    // What the header must say every process knows alike (the mapping's
    // size is the file's): put it back rather than lose the sound entries
    // behind it. Fields that processes could disagree on are never
    // "repaired", or two of them would undo each other for ever.
    if (h.magic != kMagic || h.version != kVersion || h.width != width_ || h.height != height_ ||
        h.creator_pid != creator_pid_) {
        h.magic = kMagic;
        h.version = kVersion;
        h.width = width_;
        h.height = height_;
        h.creator_pid = creator_pid_;
        changed = true;
    }
    if (h.window_count > static_cast<uint32_t>(kMaxWindows)) {
        h.window_count = kMaxWindows;
        changed = true;
    }
    Liveness live;
    // Processes: a slot that is damaged or whose process is gone is freed.
    for (ProcessSlot& s : t.processes) {
        if (s.state == static_cast<uint32_t>(ProcessState::Free))
            continue;
        if (s.state > static_cast<uint32_t>(ProcessState::Running) || !live.alive(s.pid) ||
            !name_sane(s.program)) {
            s = ProcessSlot{};
            changed = true;
        }
    }
    // A window or a menu is of a process of the device: this one, or one
    // with a slot. A live process of the host whose id damage wrote is none.
    auto of_device = [&](int32_t pid) {
        if (pid == ::getpid())
            return true;
        for (const ProcessSlot& s : t.processes) {
            if (s.state != static_cast<uint32_t>(ProcessState::Free) && s.pid == pid)
                return true;
        }
        return false;
    };
    // Windows: keep the sound entries of live processes, in order; what a
    // dropped visible window covered is damage for everyone else.
    std::vector<Rect> uncovered;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < h.window_count; ++i) {
        WindowEntry& e = t.windows[i];
        bool sound = e.used == 1 && rect_sane(e.rect) && name_sane(e.class_name) &&
                     name_sane(e.title) && pid_plausible(e.pid);
        if (sound && live.alive(e.pid) && of_device(e.pid)) {
            if (kept != i)
                t.windows[kept] = e;
            ++kept;
            continue;
        }
        if (sound && (e.style & WS_VISIBLE))
            uncovered.push_back(e.rect);
        changed = true;
    }
    for (uint32_t i = kept; i < static_cast<uint32_t>(kMaxWindows); ++i) {
        if (t.windows[i].used != 0)
            t.windows[i] = WindowEntry{};
    }
    h.window_count = kept;
    for (const Rect& r : uncovered) {
        for (ProcessSlot& s : t.processes) {
            if (s.state == static_cast<uint32_t>(ProcessState::Running)) {
                unite(s.damage, s.has_damage, r);
                ++s.work;
            }
        }
    }
    if (h.active_pid != 0 && !live.alive(h.active_pid)) {
        h.active_pid = 0;
        h.active_handle = 0;
        changed = true;
    }
    if (h.capture_pid != 0 && !live.alive(h.capture_pid)) {
        h.capture_pid = 0;
        changed = true;
    }
    for (ProgramEntry& p : t.programs) {
        if (p.used == 0)
            continue;
        if (p.used != 1 || !pid_plausible(p.pid) || !name_sane(p.name) || p.running > 1) {
            p = ProgramEntry{};
            changed = true;
        } else if (p.running && !live.alive(p.pid)) {
            p.running = 0;
            changed = true;
        }
    }
    // What the shell told holds while its teller lives.
    ShellArea& area = t.shell_area;
    uint32_t gone = 0;
    if (area.work_area_pid != 0 && (!live.alive(area.work_area_pid) ||
                                    !of_device(area.work_area_pid) || !rect_sane(area.work_area))) {
        area.work_area_pid = 0;
        area.work_area = {};
        gone |= kShellAreaWorkArea;
    }
    if (area.panel_pid != 0 && (!live.alive(area.panel_pid) || !of_device(area.panel_pid) ||
                                !rect_sane(area.panel) || area.panel_shown > 1)) {
        area.panel_pid = 0;
        area.panel_shown = 0;
        area.panel_window = 0;
        area.panel = {};
        gone |= kShellAreaPanel;
    }
    // Every process left places its windows again without it.
    if (gone != 0) {
        for (ProcessSlot& s : t.processes) {
            if (s.state == static_cast<uint32_t>(ProcessState::Running)) {
                s.shell_area_gone |= gone;
                ++s.work;
            }
        }
        changed = true;
    }
    // Menu entries: a damaged one, or one of a process that is gone, is freed.
    for (MenuEntry& m : t.menus) {
        if (m.kind == static_cast<uint32_t>(MenuKind::Free))
            continue;
        if (m.kind > static_cast<uint32_t>(MenuKind::PopupEntry) || !live.alive(m.pid) ||
            !of_device(m.pid) || (m.flags & ~kMenuFlags) != 0 || !rect_sane(m.rect) ||
            !name_sane(m.text)) {
            m = MenuEntry{};
            changed = true;
        }
    }
    if (changed)
        notify();
}

void SharedDevice::notify() {
    word(tables_->header.sequence).fetch_add(1);
    ::syscall(SYS_futex, &tables_->header.sequence, FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

uint32_t SharedDevice::sequence() const {
    return word(tables_->header.sequence).load();
}

void SharedDevice::wait_for_change(uint32_t seen, int timeout_ms) {
    timespec ts{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1'000'000};
    ::syscall(SYS_futex, &tables_->header.sequence, FUTEX_WAIT, seen, &ts, nullptr, 0);
}

uint32_t SharedDevice::shared_clock_ms() const {
    return word(tables_->header.clock_ms).load();
}

void SharedDevice::set_event_handler(EventHandler handler, PassedOn passed_on) {
    g_handler = handler;
    g_passed_on = passed_on;
}

bool SharedDevice::take_events() {
    // Counted from before the slot is emptied until the handler is done, so
    // that a process settling meanwhile waits for what is being handed over.
    struct Counted {
        std::atomic<int>& count;
        explicit Counted(std::atomic<int>& c) : count(c) { ++count; }
        ~Counted() { --count; }
    } counted(handing_over_);
    // A look at a new time counts as work too: what the handler puts right
    // for it (the table's entries of this process) the loop must see.
    const uint32_t clock = shared_clock_ms();
    const bool new_time = looked_clock_.load() != static_cast<int64_t>(clock);
    Events events;
    bool any = false;
    {
        Guard g(*this);
        for (ProcessSlot& s : g.tables().processes) {
            if (s.state == static_cast<uint32_t>(ProcessState::Free) || s.pid != ::getpid())
                continue;
            if (s.has_damage && rect_sane(s.damage))
                events.damage = s.damage;
            events.deactivated = s.deactivated != 0;
            events.shell_changed = s.shell_changed != 0;
            events.shell_area_gone = s.shell_area_gone & (kShellAreaWorkArea | kShellAreaPanel);
            s.has_damage = 0;
            s.damage = {};
            s.deactivated = 0;
            s.shell_changed = 0;
            s.shell_area_gone = 0;
            // Taken on the watcher's thread while the window thread may be
            // looking for work: until the handler has passed them on, the
            // process is not idle.
            any = events.damage || events.deactivated || events.shell_changed ||
                  events.shell_area_gone != 0;
            if (any)
                s.handling = 1;
        }
    }
    if (EventHandler handler = g_handler.load())
        handler(events);
    if (any || new_time) {
        Guard g(*this);
        for (ProcessSlot& s : g.tables().processes) {
            if (s.state == static_cast<uint32_t>(ProcessState::Free) || s.pid != ::getpid())
                continue;
            s.handling = 0;
            ++s.work;
        }
    }
    looked_clock_ = clock;
    if (PassedOn passed_on = g_passed_on.load())
        passed_on();
    if (any)
        notify();
    return any;
}

std::optional<uint32_t> SharedDevice::own_work() {
    // Without the file lock (another process changes the count only under
    // it, and a stale count only costs one look more), with this process's.
    std::lock_guard lock(mutex_);
    int index = own_index_;
    if (index < 0 || index >= kMaxProcesses)
        return std::nullopt;
    ProcessSlot& s = tables_->processes[index];
    if (s.pid != ::getpid())
        return std::nullopt;
    return word(s.work).load();
}

bool SharedDevice::may_have_events() {
    // Read without the file lock: a stale answer only costs one look more
    // (or one later, at the watcher's next round).
    std::lock_guard lock(mutex_);
    int index = own_index_;
    if (index < 0 || index >= kMaxProcesses)
        return true;
    ProcessSlot& s = tables_->processes[index];
    return word(s.has_damage).load() != 0 || word(s.deactivated).load() != 0 ||
           word(s.shell_changed).load() != 0 || word(s.shell_area_gone).load() != 0 ||
           s.pid != ::getpid();
}

bool SharedDevice::looked_at(uint32_t clock_ms) const {
    return !watching_.load() || looked_clock_.load() == static_cast<int64_t>(clock_ms);
}

void SharedDevice::watch() {
    std::call_once(watcher_, [this] {
        // From now on the process is idle at a time only once the watcher
        // has looked at it (its first look comes at once).
        watching_ = true;
        std::thread([this] {
            // Runs while this is the device of the process: hands over what
            // others left here, and wakes the threads when the clock moved.
            int64_t looked = 0;
            while (!retired_) {
                uint32_t seen = sequence();
                // Now and then a full look, which also notices the dead.
                int64_t at = monotonic_ns();
                if (may_have_events() || !looked_at(shared_clock_ms()) ||
                    at - looked > 200'000'000) {
                    take_events();
                    looked = at;
                }
                wait_for_change(seen, 250);
            }
        }).detach();
    });
}

}  // namespace tess::device
