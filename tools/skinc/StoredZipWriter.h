// Writes a ZIP archive whose entries are all stored (method 0), as the skin
// archive reader expects: local headers, the data, a central directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess::skinc {

class StoredZipWriter {
  public:
    void add(const std::string& name, const std::vector<uint8_t>& data);
    std::vector<uint8_t> finish();

  private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };
    std::vector<uint8_t> out_;
    std::vector<Entry> entries_;
};

}  // namespace tess::skinc
