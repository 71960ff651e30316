#include "RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "Device.h"
#include "win/base.h"

namespace tess::platform {

namespace {

namespace fs = std::filesystem;
using tess::device::Device;

constexpr const char* kFileName = "registry.dat";
constexpr const char* kTempName = "registry.tmp";
constexpr const char* kLockName = "registry.lock";
constexpr const char* kLogName = "registry.log";
// The device's own log of what happened to its registry is a few lines; it
// starts again when it grows past this.
constexpr off_t kMaxLogBytes = 64 << 10;
// Enough of the file to hold its first line.
constexpr size_t kHeaderBytes = 64;

bool read_all(int fd, std::string& out, size_t limit) {
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (out.size() + static_cast<size_t>(n) > limit) {
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Says `message` on the standard error (one write, so lines of several
// processes do not interleave) and appends it to the device's registry log.
void tell(const std::string& message) {
    const std::string line = "registry: " + message + "\n";
    write_all(STDERR_FILENO, line);
    const std::string log = (Device::root() / kLogName).string();
    struct stat st;
    const bool too_long = ::stat(log.c_str(), &st) == 0 && st.st_size > kMaxLogBytes;
    int fd = ::open(log.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (too_long ? O_TRUNC : 0), 0666);
    if (fd >= 0) {
        write_all(fd, line);
        ::close(fd);
    }
}

// "1 key", "3 keys".
std::string counted(size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

enum class ReadResult { Read, TooLarge, Failed };

ReadResult read_file(const fs::path& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ReadResult::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > kMaxRegistryFileSize) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.clear();
    const bool ok = read_all(fd, out, kMaxRegistryFileSize);
    ::close(fd);
    return ok                                   ? ReadResult::Read
           : out.size() >= kMaxRegistryFileSize ? ReadResult::TooLarge
                                                : ReadResult::Failed;
}

// A free name beside the registry for a damaged file.
std::optional<fs::path> damaged_name(const fs::path& root) {
    std::error_code ec;
    for (int i = 1; i <= 1000; ++i) {
        fs::path name = root / (i == 1 ? std::string("registry.damaged.dat")
                                       : "registry.damaged-" + std::to_string(i) + ".dat");
        if (!fs::exists(name, ec) && !ec) {
            return name;
        }
    }
    return std::nullopt;
}

uint64_t new_token(uint64_t old) {
    static std::mt19937_64 random([] {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ device() ^
               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    uint64_t token;
    do {
        token = random() ^ (static_cast<uint64_t>(::getpid()) << 40);
    } while (token == 0 || token == old);
    return token;
}

// A device's registry before anything was written: the keys that every
// device has, so that code may open them rather than create them.
RegistryTree fresh_registry() {
    RegistryTree tree;
    tree.roots[0].add_child(u"CLSID");
    tree.roots[1].add_child(u"Software");
    tree.roots[2].add_child(u"Software");
    return tree;
}

class FileLock {
  public:
    explicit FileLock(int fd) : fd_(fd) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                fd_ = -1;
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

}  // namespace

RegistryStore& RegistryStore::instance() {
    static RegistryStore* store = new RegistryStore;  // used from static destructors
    return *store;
}

int RegistryStore::lock_fd() {
    // A child made by fork shares its parent's open lock file, and an flock
    // belongs to the open file: the child opens its own to be excluded.
    if (lock_fd_ >= 0 && pid_ != ::getpid()) {
        ::close(lock_fd_);
        lock_fd_ = -1;
    }
    if (lock_fd_ < 0) {
        lock_fd_ = ::open((Device::root() / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        pid_ = ::getpid();
    }
    return lock_fd_;
}

LONG RegistryStore::refresh(bool locked) {
    if (!Device::ensure_booted()) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    if (boot_ != Device::boot_count()) {
        boot_ = Device::boot_count();
        told_too_large_ = false;
        if (lock_fd_ >= 0) {
            ::close(lock_fd_);
            lock_fd_ = -1;
        }
        loaded_ = false;
    }
    int fd = ::open((Device::root() / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            return ERROR_REGISTRY_IO_FAILED;
        }
        if (!loaded_ || token_ != 0) {
            tree_ = fresh_registry();
            token_ = 0;
            loaded_ = true;
        }
        return ERROR_SUCCESS;
    }
    char header[kHeaderBytes];
    ssize_t n = ::pread(fd, header, sizeof header, 0);
    auto token = registry_token(std::string_view(header, n > 0 ? static_cast<size_t>(n) : 0));
    if (loaded_ && token && *token == token_) {
        ::close(fd);
        return ERROR_SUCCESS;
    }
    ::close(fd);
    std::string text;
    switch (read_file(Device::root() / kFileName, text)) {
        case ReadResult::Read:
            break;
        case ReadResult::TooLarge:
            if (!told_too_large_) {
                told_too_large_ = true;
                tell((Device::root() / kFileName).string() + " is larger than " +
                     std::to_string(kMaxRegistryFileSize >> 20) +
                     " MiB, too large to load: the device's registry cannot be used until it "
                     "is made smaller or moved away");
            }
            return ERROR_BADDB;
        case ReadResult::Failed:
            return ERROR_REGISTRY_IO_FAILED;
    }
    RegistryRead read = read_registry(text);
    if (!read.damage.empty()) {
        return recover(std::move(text), locked);
    }
    tree_ = std::move(read.tree);
    token_ = registry_token(text).value_or(0);
    // A file without a valid token (an empty one) is read afresh every time
    // until a writer replaces it with one that has a token.
    loaded_ = token_ != 0;
    return ERROR_SUCCESS;
}

LONG RegistryStore::recover(std::string text, bool locked) {
    const fs::path file = Device::root() / kFileName;
    std::optional<FileLock> lock;
    if (!locked) {
        lock.emplace(lock_fd());
        if (!lock->held()) {
            return ERROR_REGISTRY_IO_FAILED;
        }
        // Another process may have set it right (or aside) meanwhile.
        std::string now;
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            loaded_ = false;
            return refresh(true);
        }
        if (read_file(file, now) != ReadResult::Read) {
            return ERROR_REGISTRY_IO_FAILED;
        }
        if (now != text) {
            return refresh(true);
        }
    }
    RegistryRead read = read_registry(text);
    std::optional<fs::path> aside = damaged_name(Device::root());
    if (!aside || ::rename(file.c_str(), aside->c_str()) != 0) {
        // Nothing is written over a file that could not be kept.
        tell(file.string() + " is damaged (" + read.damage +
             ") and cannot be moved aside; the registry is not used");
        return ERROR_REGISTRY_CORRUPT;
    }
    tree_ = std::move(read.tree);
    const uint64_t token = new_token(token_);
    const LONG written = write_back(token);
    token_ = written == ERROR_SUCCESS ? token : 0;
    loaded_ = written == ERROR_SUCCESS;
    tell(file.string() + " is damaged: " + read.damage + ". It is kept as " + aside->string() +
         "; the registry goes on with what could be read of it (" + counted(read.keys, "key") +
         ", " + counted(read.values, "value") + ")" +
         (written == ERROR_SUCCESS ? "" : ", which could not be written back"));
    return ERROR_SUCCESS;
}

LONG RegistryStore::write_back(uint64_t token) {
    fs::path root = Device::root();
    std::string temp = (root / kTempName).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    bool ok = write_all(fd, serialise_registry(tree_, token)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), (root / kFileName).c_str()) != 0) {
        ::unlink(temp.c_str());
        return ERROR_REGISTRY_IO_FAILED;
    }
    return ERROR_SUCCESS;
}

LONG RegistryStore::read(const std::function<LONG(const RegistryTree&)>& reader) {
    std::lock_guard lock(mutex_);
    LONG status = refresh(false);
    return status != ERROR_SUCCESS ? status : reader(tree_);
}

LONG RegistryStore::modify(const std::function<LONG(RegistryTree&, bool& changed)>& writer) {
    std::lock_guard lock(mutex_);
    LONG status = refresh(false);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    FileLock file_lock(lock_fd());
    if (!file_lock.held()) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    // Another process may have written between the first look and the lock.
    status = refresh(true);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    bool changed = false;
    status = writer(tree_, changed);
    if (!changed) {
        return status;
    }
    uint64_t token = new_token(token_);
    LONG written = write_back(token);
    if (written != ERROR_SUCCESS) {
        loaded_ = false;  // the copy holds a change the file does not: read it again
        return written;
    }
    token_ = token;
    return status;
}

}  // namespace tess::platform
