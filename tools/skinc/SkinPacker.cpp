#include "tools/skinc/SkinPacker.h"

#include <fstream>

#include "common/png/PngDecoder.h"
#include "common/text_files/Windows1252.h"
#include "platform/device/Utf.h"
#include "tools/skinc/BmpWriter.h"
#include "tools/skinc/StoredZipWriter.h"

namespace tess::skinc {

namespace fs = std::filesystem;

namespace {

// Pictures beside a skin are a few hundred kilobytes; a bound keeps a
// wrong file (a disk image named like a picture) from being read whole.
constexpr uintmax_t kMaxPictureFileBytes = uintmax_t{64} << 20;

// The order in which the loader tries the files beside a skin.
constexpr const char* kBesideOrder[] = {".png", ".bmp", ".gif", ".jpg"};

std::optional<std::vector<uint8_t>> read_file(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxPictureFileBytes) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        return std::nullopt;
    }
    return bytes;
}

// The entry name in the archive reader's code page, or nothing when a
// character has no byte there.
std::optional<std::string> entry_name(const std::u16string& name) {
    std::string out;
    for (char16_t c : name) {
        int found = -1;
        for (int b = 1; b < 256 && found < 0; ++b) {
            if (decode_windows_1252(static_cast<unsigned char>(b)) == c) {
                found = b;
            }
        }
        if (found < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(found);
    }
    return out;
}

class Packer {
  public:
    Packer(const fs::path& folder, StoredZipWriter& zip) : folder_(folder), zip_(zip) {}

    // Packs `stem` as the loader would find it beside the skin. False when
    // there is nothing of that name; an error when it cannot be packed.
    bool pack(const std::u16string& stem, const std::u16string& picture, int line) {
        const std::string host = platform::to_utf8(stem);
        for (const char* ext : kBesideOrder) {
            const fs::path path = folder_ / (host + ext);
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) {
                continue;
            }
            add(stem, ext, path, picture, line);
            return true;
        }
        return false;
    }

    std::optional<SkinError> error;

  private:
    void add(const std::u16string& stem, const std::string& ext, const fs::path& path,
             const std::u16string& picture, int line) {
        const std::string shown = platform::to_utf8(stem) + ext;
        auto fail = [&](const std::string& why) {
            if (!error) {
                error = SkinError{line, "picture \"" + platform::to_utf8(picture) + "\": " + why};
            }
        };
        if (ext == ".jpg") {
            return fail(shown +
                        " is a JPEG, which the loader reads only beside a skin, not from an "
                        "archive; convert it to BMP or GIF to pack it");
        }
        std::optional<std::vector<uint8_t>> bytes = read_file(path);
        if (!bytes) {
            return fail("cannot read " + shown + " (or it is larger than 64 MiB)");
        }
        if (ext == ".png") {
            // The loader reads PNG only beside the skin: packed as the BMP of
            // the same pixels.
            png::PngImage image;
            if (!png::decodePng(bytes->data(), bytes->size(), image)) {
                return fail(shown + " does not decode: " +
                            (image.failure != nullptr ? image.failure : "damaged"));
            }
            *bytes = bmp_from_rgba(image.width, image.height, image.pixels);
        }
        const std::u16string packed_ext = ext == ".png" ? u".bmp" : platform::from_utf8(ext);
        std::optional<std::string> name = entry_name(stem + packed_ext);
        if (!name) {
            return fail("its name has a character that an archive entry cannot hold");
        }
        zip_.add(*name, *bytes);
    }

    fs::path folder_;
    StoredZipWriter& zip_;
};

}  // namespace

PackResult pack_skin(const SkinSource& skin, const std::vector<uint8_t>& blob,
                     const std::string& skin_entry, const fs::path& folder) {
    PackResult result;
    StoredZipWriter zip;
    zip.add(skin_entry, blob);
    Packer packer(folder, zip);
    for (size_t i = 0; i < skin.pictures.size() && !packer.error; ++i) {
        const std::u16string& picture = skin.pictures[i];
        const int line = i < skin.picture_lines.size() ? skin.picture_lines[i] : 1;
        for (const std::u16string& base : {picture, picture + u"_x2"}) {
            if (!packer.pack(base, picture, line)) {
                if (base == picture) {
                    packer.error = SkinError{
                        line, "picture \"" + platform::to_utf8(picture) +
                                  "\" not found beside the source (as .png, .bmp, .gif or .jpg)"};
                }
                continue;
            }
            // The loader takes the two-colour mask first, the alpha one only
            // without it.
            if (!packer.pack(base + u"_1", picture, line)) {
                packer.pack(base + u"_8", picture, line);
            }
        }
    }
    if (packer.error) {
        result.error = packer.error;
        return result;
    }
    result.archive = zip.finish();
    return result;
}

}  // namespace tess::skinc
