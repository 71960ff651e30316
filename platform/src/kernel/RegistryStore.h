// The registry of the booted device, shared by every process of the device.
//
// Each process keeps a copy of the tree and checks the file's token before
// every use, reading the file again only when another process changed it.
// Readers take no lock: the file is only ever replaced whole by rename(2),
// so a reader sees one complete version. Writers serialise on an flock of
// "registry.lock" for their whole read-modify-write, so no update is lost,
// and write the new version to a temporary file, flush it and move it over
// "registry.dat", so a writer killed half-way leaves the previous version.
// A newly booted device starts from its own file: nothing of the previous
// device's registry survives.
//
// A damaged file (its check fails, a line cannot be read, it is cut short)
// is not absorbed silently: under the write lock it is moved aside as
// "registry.damaged.dat" (or "registry.damaged-N.dat"), what could be read
// of it becomes the new "registry.dat", and the standard error and the
// device's "registry.log" say what was wrong, where the old file went and
// what was kept (a damaged file that cannot be moved aside is not written
// over: every call fails with ERROR_REGISTRY_CORRUPT). A file over the size
// limit is not read at all: every call fails with ERROR_BADDB and the same
// two places say why, once a device.
#pragma once

#include <functional>
#include <mutex>

#include "RegistryFile.h"
#include "win/types.h"

namespace tess::platform {

class RegistryStore {
  public:
    static RegistryStore& instance();

    // Runs `reader` on the current tree; its result is returned, or the
    // error that kept the tree from being read.
    LONG read(const std::function<LONG(const RegistryTree&)>& reader);
    // Runs `writer` on the current tree under the device-wide write lock;
    // when it sets `changed`, the tree is written back before the lock is
    // released. A failed write leaves the file and the copy as they were.
    LONG modify(const std::function<LONG(RegistryTree&, bool& changed)>& writer);

  private:
    RegistryStore() = default;
    // `locked`: the caller holds the device-wide write lock.
    LONG refresh(bool locked);
    LONG recover(std::string text, bool locked);
    LONG write_back(uint64_t token);
    int lock_fd();

    std::mutex mutex_;
    uint64_t boot_ = 0;
    int pid_ = 0;
    int lock_fd_ = -1;
    bool loaded_ = false;
    bool told_too_large_ = false;
    uint64_t token_ = 0;
    RegistryTree tree_;
};

}  // namespace tess::platform
