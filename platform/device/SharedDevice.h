// The memory that every process of one device shares: the screen's pixels
// and the tables of SharedLayout.h, in a file of the device root mapped by
// each process. The first process of the device (the emulator, or a test)
// makes it at the size of its settings; later ones take the size it has.
// A file left by a device whose maker is gone is made anew.
//
// Locking: an exclusive flock on the file, taken for short reads and writes
// of the tables only, never while a window procedure runs. The kernel drops
// it when its holder dies, so a killed process leaves nothing locked; a
// holder that stalls is waited for a bounded time and then ignored.
//
// Validation: every time the lock is taken the tables are checked entry by
// entry. A damaged entry is dropped, a header that is no longer ours makes
// the tables anew, and the windows of a process that is gone are removed,
// what they covered handed as damage to every process that is left.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Device.h"
#include "SharedLayout.h"

namespace tess::device {

class SharedDevice {
  public:
    // The shared memory of the booted device, opened on first use; null
    // when no device is booted or the file cannot be made.
    static std::shared_ptr<SharedDevice> current();
    // Drops the current mapping so that the next use opens the file of the
    // device booted now. Mappings are never unmapped: whatever still points
    // into an old one (a device context, the clock) stays harmless.
    static void forget_current();

    SharedDevice(const SharedDevice&) = delete;
    SharedDevice& operator=(const SharedDevice&) = delete;
    ~SharedDevice();

    int width() const { return width_; }
    int height() const { return height_; }
    int dpi() const { return dpi_; }
    // The device's class and platform version, as its maker booted it.
    DeviceClass device_class() const { return device_class_; }
    int os_major() const { return os_major_; }
    int os_minor() const { return os_minor_; }
    uint32_t* pixels() { return pixels_; }
    const std::filesystem::path& file() const { return file_; }

    // Exclusive access to the validated tables.
    class Guard {
      public:
        explicit Guard(SharedDevice& device);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        shared::Tables& tables() { return *device_.tables_; }
        shared::Tables* operator->() { return device_.tables_; }
        // This process's slot, claimed on first use; null when all are taken.
        shared::ProcessSlot* own_slot();
        // False when the holder of the file lock would not let go within
        // the patience and the tables are used without it.
        bool file_locked() const { return file_locked_; }

      private:
        SharedDevice& device_;
        std::unique_lock<std::mutex> local_;
        bool file_locked_ = false;
    };
    Guard lock() { return Guard(*this); }

    // Wakes every process waiting for a change of the device.
    void notify();
    uint32_t sequence() const;
    // Waits until notify() was called after `seen` was read, at most
    // `timeout_ms` real milliseconds.
    void wait_for_change(uint32_t seen, int timeout_ms);

    // The virtual clock as the driver last wrote it.
    uint32_t shared_clock_ms() const;
    // The header itself, for the words that are only read and written
    // atomically (the clock, the sequence) and need no lock.
    shared::Header& header() { return tables_->header; }
    int64_t epoch_ns() const { return epoch_ns_; }

    // Whether `pid` is a live process (a zombie counts until it is reaped).
    static bool process_alive(pid_t pid);
    // A name as the table keeps it, cut to kNameChars, and back.
    static void set_name(shared::Name& name, std::u16string_view text);
    static std::u16string name_of(const shared::Name& name);

    // What another process left for this one: damage to repaint and the
    // loss of the activation. Run by the process's watcher thread, and by a
    // driver of the clock before it lets time pass.
    struct Events {
        std::optional<shared::Rect> damage;
        bool deactivated = false;
        bool shell_changed = false;
        uint32_t shell_area_gone = 0;  // shared::kShellArea* bits
    };
    using EventHandler = void (*)(const Events&);
    using PassedOn = void (*)();
    // Set once by the window code; both are called without the lock: the
    // handler with the events, then `passed_on` once what was taken counts
    // as done (it wakes the threads that wait for work).
    static void set_event_handler(EventHandler handler, PassedOn passed_on);
    // Takes this process's events out of its slot and hands them to the
    // handler; false when there were none. Until the handler returns the
    // process counts as busy; its return counts one piece of work.
    bool take_events();
    // Whether a thread of this process is inside take_events.
    bool handing_over() const { return handing_over_.load() > 0; }
    // Starts the watcher thread of this process (once per mapping).
    void watch();
    // Whether what the device's time `clock_ms` brought this process has
    // been looked at: its watcher ran take_events since the clock showed
    // it. A process without a watcher has nothing to wait for.
    bool looked_at(uint32_t clock_ms) const;
    // Whether this process's slot may hold events; read without the lock.
    bool may_have_events();
    // This process's work count, read without the lock; nothing before it
    // has a slot.
    std::optional<uint32_t> own_work();

  private:
    SharedDevice() = default;
    static std::shared_ptr<SharedDevice> open(const std::filesystem::path& root);
    void validate();
    void make_tables_anew();

    std::filesystem::path file_;
    int fd_ = -1;
    int width_ = 0, height_ = 0, dpi_ = 96;
    DeviceClass device_class_ = DeviceClass::PocketPC;
    int os_major_ = 5, os_minor_ = 0;
    int64_t epoch_ns_ = 0;
    int32_t creator_pid_ = 0;
    std::atomic<int> own_index_{-1};
    shared::Tables* tables_ = nullptr;
    uint32_t* pixels_ = nullptr;
    size_t size_ = 0;
    std::mutex mutex_;
    std::once_flag watcher_;
    std::atomic<bool> retired_{false};
    std::atomic<int> handing_over_{0};
    std::atomic<bool> watching_{false};
    // The clock at the start of the last take_events, or -1 before the first.
    std::atomic<int64_t> looked_clock_{-1};
};

}  // namespace tess::device
