// A thin wrapper of one platform file handle, the one way the system opens
// files. Paths are written with forward slashes and may start with a path
// macro; they are expanded (expand_path) when the file is opened.
//
// Every open lets other openers read the file but not write it, and asks for
// normal attributes with the random-access hint.
#pragma once

#include <windows.h>

#include <string>

#include "common/text_files/ByteInput.h"
#include "common/text_files/ByteOutput.h"
#include "common/text_files/FileMode.h"

namespace tess {

class File : public ByteInput, public ByteOutput {
  public:
    File() = default;
    File(const std::u16string& path, FileMode mode) { open(path, mode); }
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes what was open, then opens path; false when that fails.
    bool open(const std::u16string& path, FileMode mode);
    void close();

    uint32_t read(void* buffer, uint32_t count) override;
    int32_t skip(int32_t count) override;
    bool is_open() const override { return handle_ != INVALID_HANDLE_VALUE; }
    uint32_t size() const override;
    // The whole size, also of a file past 4 GiB (whose size() is only the
    // low 32 bits); 0 when not open or on failure.
    uint64_t full_size() const;
    bool seek(uint32_t position) override;
    uint32_t tell() const override;
    uint32_t write(const void* buffer, uint32_t count) override;

    // Pushes the platform's buffers to the disk; false when not open or on
    // failure.
    bool flush();

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace tess
