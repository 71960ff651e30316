/*
 * Tries a fixed list of sources for one image name, each step answering found, missing or failed.
 * Missing moves on to the next step, while found and failed both end the search. The steps are run
 * one by one from a table, so no later file is opened once an earlier source has settled the
 * answer.
 */
#include "common/images/BitmapSearch.h"

#include <functional>
#include <vector>

#include "common/images/DecompressBitmap.h"
#include "common/images/PngBitmap.h"
#include "common/images/RawBitmapReader.h"
#include "common/text_files/File.h"
#include "common/archive/ArchiveReader.h"

namespace tess {

namespace {

// A PNG larger than this is treated as unreadable rather than held whole.
constexpr uint32_t kMaxPngFileBytes = 64u << 20;

enum class Step { Found, Missing, Failed };

// The defaults mean missing, so a step that returns an empty result passes the search on.
struct StepResult {
    Step step = Step::Missing;
    HBITMAP bitmap = nullptr;
};

StepResult archive_decompressed(ArchiveReader& archive, const std::u16string& entry, int depth) {
    if (!archive.find_entry(entry)) {
        return {};
    }
    // The read call names no entry, so find_entry has to come first to select the one being read.
    DecompressResult r = decompress_bitmap(
        [&](void* buffer, uint32_t count) { return archive.read(buffer, count); }, depth);
    // A rejected entry stops the whole search, whereas success without a bitmap counts as missing.
    if (r.status < 0) {
        return {Step::Failed};
    }
    return {r.bitmap ? Step::Found : Step::Missing, r.bitmap};
}

StepResult archive_raw(ArchiveReader& archive, const std::u16string& entry) {
    if (!archive.find_entry(entry)) {
        return {};
    }
    // For an entry that exists, this is reached only when the decompressor reported success but
    // gave no bitmap, since a rejection has already ended the search.
    HBITMAP bitmap = load_zipped_image(archive, entry);
    return {bitmap ? Step::Found : Step::Missing, bitmap};
}

StepResult file_png(const std::u16string& path) {
    File file;
    if (!file.open(path, FileMode::Read)) {
        return {};
    }
    uint32_t size = file.size();
    // Tested before the buffer is allocated; a file of exactly 67108864 bytes is still accepted.
    if (size > kMaxPngFileBytes) {
        return {Step::Failed};
    }
    std::vector<uint8_t> bytes(size);
    if (file.read(bytes.data(), size) != size) {
        return {Step::Failed};
    }
    // Bytes that were read whole but give no bitmap count as missing, so the folder's other
    // formats still get their turn.
    HBITMAP bitmap = png_bitmap(bytes);
    return {bitmap ? Step::Found : Step::Missing, bitmap};
}

StepResult file_decompressed(const std::u16string& path, int depth) {
    File file;
    if (!file.open(path, FileMode::Read)) {
        return {};
    }
    DecompressResult r = decompress_bitmap(
        [&](void* buffer, uint32_t count) { return file.read(buffer, count); }, depth);
    // A damaged file beside the skin only passes on to the next format.
    return {r.bitmap ? Step::Found : Step::Missing, r.bitmap};
}

}  // namespace

BitmapSearchResult findBitmap(ArchiveReader& archive, const std::u16string& folder,
                              const std::u16string& name, int depth) {
    const std::function<StepResult()> steps[] = {
        [&] { return archive_decompressed(archive, name + u".gif", depth); },
        [&] { return archive_decompressed(archive, name + u".bmp", depth); },
        [&] { return archive_raw(archive, name + u".bmp"); },
        [&] { return file_png(folder + name + u".png"); },
        [&] { return file_decompressed(folder + name + u".bmp", depth); },
        [&] { return file_decompressed(folder + name + u".gif", depth); },
        [&] { return file_decompressed(folder + name + u".jpg", depth); },
    };
    for (const auto& step : steps) {
        StepResult r = step();
        if (r.step == Step::Found) {
            return {r.bitmap, false};
        }
        if (r.step == Step::Failed) {
            return {nullptr, true};
        }
    }
    return {};
}

}  // namespace tess
