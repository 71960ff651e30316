/*
 * Decides whether a new open can coexist with the opens already there, and records it if so.
 * take_share_markers holds a Gate while marked() looks for opposing markers and mark() then sets
 * this open's own. Reads is paired with DeniesRead and Writes with DeniesWrite, and each pair is
 * tested in both directions.
 */
#include "ShareModes.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "HostErrors.h"
#include "win/base.h"

namespace tess::platform {

namespace {

// Marker bytes sit at 2^62, out of reach of any file the device holds.
constexpr off_t kMarkerBase = off_t{1} << 62;
enum Marker : off_t { Reads = 0, Writes = 1, DeniesRead = 2, DeniesWrite = 3 };

// True when some other open holds a shared lock on the marker.
bool marked(int fd, Marker marker) {
    struct flock probe = {};
    // A write lock conflicts with shared locks, so the query reports them; a read-lock query would
    // pass over them.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kMarkerBase + marker;
    probe.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0) {
        return false;
    }
    return probe.l_type != F_UNLCK;
}

bool mark(int fd, Marker marker) {
    struct flock lock = {};
    // Shared, so several opens can hold the same marker at once.
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kMarkerBase + marker;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

class Gate {
  public:
    explicit Gate(int fd) : fd_(fd) {
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Gate() { flock(fd_, LOCK_UN); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

  private:
    int fd_;
};

}  // namespace

bool take_share_markers(int fd, bool reads, bool writes, DWORD share_mode) {
    // A share mode of 0 denies both; FILE_SHARE_READ alone denies only writing.
    bool denies_read = (share_mode & FILE_SHARE_READ) == 0;
    bool denies_write = (share_mode & FILE_SHARE_WRITE) == 0;
    Gate gate(fd);
    bool clash = (reads && marked(fd, DeniesRead)) || (writes && marked(fd, DeniesWrite)) ||
                 (denies_read && marked(fd, Reads)) || (denies_write && marked(fd, Writes));
    if (clash) {
        return fail_with(ERROR_SHARING_VIOLATION, false);
    }
    bool ok = (!reads || mark(fd, Reads)) && (!writes || mark(fd, Writes)) &&
              (!denies_read || mark(fd, DeniesRead)) && (!denies_write || mark(fd, DeniesWrite));
    return ok ? true : fail_with(error_from_errno(errno), false);
}

}  // namespace tess::platform
