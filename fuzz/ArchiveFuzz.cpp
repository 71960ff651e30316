// Fuzzes the skin archive reader: any file walks to an end, every entry
// reads back exactly its size, and nothing is read or written out of
// bounds. The reader works on files, so the input goes through a file of a
// throw-away device (no guard page here: the bytes are read by the
// platform's file calls into the reader's own buffers).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Device.h"
#include "common/archive/ArchiveReader.h"

namespace {
const std::u16string kPath = u"\\Temp\\fuzz.zip";

std::filesystem::path host_file() {
    static const std::filesystem::path file = [] {
        // In memory where there is a tmpfs: rewriting a file on a disk file
        // system can wait for its blocks, which would dominate every run.
        std::error_code shm_error;
        const auto base = std::filesystem::is_directory("/dev/shm", shm_error)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        const auto root = base / ("tess-fuzz-archive-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Temp");
        tess::device::Device::boot(root);
        static const std::filesystem::path removed = root;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removed, ec);
        });
        return tess::device::Device::host_path(kPath).value();
    }();
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = host_file();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    tess::ArchiveReader reader;
    reader.open(kPath);
    std::vector<std::u16string> names;
    std::vector<char> buffer;
    for (auto name = reader.next_entry(); !name.empty(); name = reader.next_entry()) {
        if (reader.entry_size() > size) {
            std::abort();  // an entry larger than the file
        }
        buffer.assign(reader.entry_size() + 1, '\0');
        if (reader.read(buffer.data(), uint32_t(buffer.size())) != reader.entry_size() ||
            reader.read(buffer.data(), 1) != 0) {
            std::abort();
        }
        names.push_back(std::move(name));
    }
    // Each look-up walks from the first entry: the first, the middle and the
    // last name keep a run linear in the number of entries.
    if (!names.empty()) {
        for (const std::size_t i : {std::size_t{0}, names.size() / 2, names.size() - 1}) {
            if (!reader.find_entry(names[i])) {
                std::abort();
            }
            reader.seek(reader.entry_size() / 2);
            reader.read(buffer.data(), 1);
        }
    }
    reader.find_entry(u"skin/main.skin");
    return 0;
}
