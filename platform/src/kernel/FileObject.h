// What a file handle names: one open host file and the access it was opened with.
#pragma once

#include <unistd.h>

#include "HandleTable.h"

namespace tess::platform {

class FileObject : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::File;

    FileObject(int fd, bool can_read, bool can_write)
        : HandleObject(kKind), fd_(fd), can_read_(can_read), can_write_(can_write) {}
    ~FileObject() override { ::close(fd_); }
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int fd() const { return fd_; }
    bool can_read() const { return can_read_; }
    bool can_write() const { return can_write_; }

  private:
    int fd_;
    bool can_read_;
    bool can_write_;
};

}  // namespace tess::platform
