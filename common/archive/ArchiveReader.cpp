// See ArchiveReader.h. Local file header layout (little-endian):
//   0 signature 0x04034B50   4 version, flags, method, time, date, CRC-32
//   18 compressed size       22 uncompressed size
//   26 name length n         28 extra length m
//   30 name                  30 + n extra field, then the data
// Data descriptors are not supported: the next header is taken to follow
// the data directly.
#include "common/archive/ArchiveReader.h"

#include <algorithm>
#include <string>

#include "common/paths/ExpandPath.h"
#include "common/text_files/Windows1252.h"

namespace tess {

namespace {
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kLocalHeaderSize = 30;

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

bool ArchiveReader::open(const std::u16string& path) {
    next_header_ = 0;
    data_start_ = size_ = position_ = 0;
    return file_.open(path, FileMode::Read);
}

std::u16string ArchiveReader::next_entry() {
    data_start_ = size_ = position_ = 0;
    if (!file_.is_open() || !file_.seek(next_header_)) {
        return {};
    }
    uint8_t header[kLocalHeaderSize];
    if (file_.read(header, kLocalHeaderSize) != kLocalHeaderSize ||
        le32(header) != kLocalHeaderSignature) {
        return {};
    }
    const uint32_t compressed_size = le32(header + 18);
    const uint32_t entry_size = le32(header + 22);
    const uint16_t name_length = le16(header + 26);
    const uint16_t extra_length = le16(header + 28);
    std::string name(name_length, '\0');
    if (file_.read(name.data(), name_length) != name_length) {
        return {};
    }
    // The data must lie inside the file: the walk could not go on past a
    // truncated entry, and its offsets would no longer mean anything.
    const uint64_t data_start = uint64_t{file_.tell()} + extra_length;
    const uint64_t file_size = file_.size();
    if (data_start > file_size || entry_size > file_size - data_start ||
        compressed_size != entry_size || !file_.seek(uint32_t(data_start))) {
        return {};
    }
    data_start_ = uint32_t(data_start);
    size_ = entry_size;
    next_header_ = data_start_ + size_;
    return decode_windows_1252(name);
}

bool ArchiveReader::find_entry(const std::u16string& name) {
    next_header_ = 0;
    for (std::u16string entry = next_entry(); !entry.empty(); entry = next_entry()) {
        if (same_path(entry, name)) {
            return true;
        }
    }
    return false;
}

uint32_t ArchiveReader::read(void* buffer, uint32_t count) {
    if (position_ >= size_ || !file_.seek(data_start_ + position_)) {
        return 0;
    }
    const uint32_t got = file_.read(buffer, std::min(count, size_ - position_));
    position_ += got;
    return got;
}

void ArchiveReader::seek(uint32_t offset) {
    position_ = offset;
    file_.seek(data_start_ + std::min(offset, size_));
}

}  // namespace tess
