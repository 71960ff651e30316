/*
 * Builds a ZIP archive in memory. Each add() appends a local header, the name and the unchanged
 * data, and remembers what the directory will need; finish() turns those notes into the central
 * directory and the end record, then hands the bytes over. All numbers are little-endian.
 */
#include "tools/skinc/StoredZipWriter.h"

#include <array>

namespace tess::skinc {

namespace {

// Standard ZIP CRC-32, one byte per step through a table built on first use. Empty data gives 0,
// as the two inversions cancel out.
uint32_t crc32(const std::vector<uint8_t>& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (uint8_t b : data) {
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffffu;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, so 0x04034b50 comes out as 50 4b 03 04, the "PK" mark.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

void StoredZipWriter::add(const std::string& name, const std::vector<uint8_t>& data) {
    // The offset is taken before anything is appended, so it points at the local header and not at
    // the data.
    Entry e{name, crc32(data), static_cast<uint32_t>(data.size()),
            static_cast<uint32_t>(out_.size())};
    put32(out_, 0x04034b50);  // local file header signature
    put16(out_, 10);          // version needed: 1.0
    put16(out_, 0);           // flags
    put16(out_, 0);           // method: stored
    put16(out_, 0);           // time
    // A constant date and time make the archive depend only on names, data and their order.
    put16(out_, 0x21);        // date: 1980-01-01
    put32(out_, e.crc);
    put32(out_, e.size);  // compressed size
    put32(out_, e.size);  // uncompressed size
    put16(out_, static_cast<uint32_t>(name.size()));
    put16(out_, 0);  // extra length
    out_.insert(out_.end(), name.begin(), name.end());
    out_.insert(out_.end(), data.begin(), data.end());
    entries_.push_back(std::move(e));
}

// Call once, after the last add(): the buffer is moved out.
std::vector<uint8_t> StoredZipWriter::finish() {
    uint32_t directory = static_cast<uint32_t>(out_.size());
    for (const Entry& e : entries_) {
        put32(out_, 0x02014b50);  // central directory header signature
        put16(out_, 10);          // made by
        put16(out_, 10);          // needed
        // Flags, method, time and date repeat the values in the local header.
        put16(out_, 0);
        put16(out_, 0);
        put16(out_, 0);
        put16(out_, 0x21);
        put32(out_, e.crc);
        put32(out_, e.size);
        put32(out_, e.size);
        put16(out_, static_cast<uint32_t>(e.name.size()));
        put16(out_, 0);  // extra
        put16(out_, 0);  // comment
        put16(out_, 0);  // disk
        put16(out_, 0);  // internal attributes
        put32(out_, 0);  // external attributes
        // Leads back to the entry's local header.
        put32(out_, e.offset);
        out_.insert(out_.end(), e.name.begin(), e.name.end());
    }
    // Measured before the end record is appended, which is not part of the directory. One entry
    // named "a" gives 46 + 1 = 47 bytes.
    uint32_t directory_size = static_cast<uint32_t>(out_.size()) - directory;
    put32(out_, 0x06054b50);  // end of central directory
    put16(out_, 0);
    put16(out_, 0);
    // Entries on this disk, then in total; the same for a single-part archive.
    put16(out_, static_cast<uint32_t>(entries_.size()));
    put16(out_, static_cast<uint32_t>(entries_.size()));
    put32(out_, directory_size);
    put32(out_, directory);
    put16(out_, 0);
    return std::move(out_);
}

}  // namespace tess::skinc
