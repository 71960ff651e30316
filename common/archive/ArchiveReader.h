// Reads the stored (uncompressed) entries of a ZIP archive, the container a
// skin may come in: the skin blob and its pictures side by side.
//
// Only the local file headers are walked, from the start of the file (ZIP
// application note, 4.3.7); the central directory is never read. The walk
// ends at the first thing it cannot follow: another signature, a short
// header, a compressed entry (its compressed and uncompressed sizes differ)
// or an entry that runs past the end of the file. A file that is not an
// archive, or is missing, reads as an empty archive.
#pragma once

#include <cstdint>
#include <string>

#include "common/text_files/File.h"

namespace tess {

class ArchiveReader {
  public:
    // Opens the archive (read-only) and restarts the walk; false when the
    // file cannot be opened, which leaves an empty archive.
    bool open(const std::u16string& path);

    // Reads the next local header and makes its entry current; the entry's
    // name, or empty when the walk has ended.
    std::u16string next_entry();
    // Walks from the start to the entry whose name is the same path as
    // `name` (case, kind of slash and a trailing separator do not matter);
    // true leaves it current.
    bool find_entry(const std::u16string& name);

    uint32_t entry_size() const { return size_; }
    // Copies up to `count` bytes of the current entry from the position on
    // and advances the position by the bytes copied.
    uint32_t read(void* buffer, uint32_t count);
    void seek(uint32_t offset);
    uint32_t position() const { return position_; }

  private:
    File file_;
    uint32_t next_header_ = 0;
    uint32_t data_start_ = 0;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
};

}  // namespace tess
