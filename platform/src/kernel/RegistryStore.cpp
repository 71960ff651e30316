#include "RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

LONG RegistryStore::refresh() {
    if (!Device::ensure_booted()) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    if (boot_ != Device::boot_count()) {
        boot_ = Device::boot_count();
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
    std::string text;
    bool ok = read_all(fd, text, kMaxRegistryFileSize);
    ::close(fd);
    if (!ok) {
        return ERROR_BADDB;
    }
    tree_ = parse_registry(text);
    token_ = registry_token(text).value_or(0);
    // A file without a valid token is read afresh every time until a
    // writer replaces it with one that has a token.
    loaded_ = token_ != 0;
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
    LONG status = refresh();
    return status != ERROR_SUCCESS ? status : reader(tree_);
}

LONG RegistryStore::modify(const std::function<LONG(RegistryTree&, bool& changed)>& writer) {
    std::lock_guard lock(mutex_);
    LONG status = refresh();
    if (status != ERROR_SUCCESS) {
        return status;
    }
    FileLock file_lock(lock_fd());
    if (!file_lock.held()) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    // Another process may have written between the first look and the lock.
    status = refresh();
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
