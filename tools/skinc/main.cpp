// tessarine-skinc SOURCE OUTPUT [--pack]
//
// Compiles a skin source (README.md) into a binary skin. With --pack the
// output is a stored ZIP holding the skin as "<output title>.skin" and every
// picture of its picture list, read from the source's folder (the name as
// written, or with the first of .png .jpg .gif .bmp that exists).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/device/Utf.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"
#include "tools/skinc/StoredZipWriter.h"

namespace fs = std::filesystem;

namespace {

bool read_file(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--pack")) {
        std::cerr << "usage: tessarine-skinc SOURCE OUTPUT [--pack]\n";
        return 2;
    }
    fs::path source = argv[1], output = argv[2];
    std::vector<uint8_t> text;
    if (!read_file(source, text)) {
        std::cerr << source.string() << ": cannot read\n";
        return 1;
    }
    auto parsed = tess::skinc::parse_skin_source(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (parsed.error) {
        std::cerr << source.string() << ":" << parsed.error->line << ": " << parsed.error->message
                  << "\n";
        return 1;
    }
    auto written = tess::skinc::write_skin(parsed.skin);
    if (written.error) {
        std::cerr << source.string() << ":" << written.error->line << ": " << written.error->message
                  << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = std::move(written.blob);
    if (argc == 4) {
        tess::skinc::StoredZipWriter zip;
        zip.add(output.stem().string() + ".skin", bytes);
        for (const std::u16string& picture : parsed.skin.pictures) {
            std::string name = tess::platform::to_utf8(picture);
            fs::path found;
            for (const char* ext : {"", ".png", ".jpg", ".gif", ".bmp"}) {
                fs::path candidate = source.parent_path() / (name + ext);
                if (fs::is_regular_file(candidate)) {
                    found = candidate;
                    name += ext;
                    break;
                }
            }
            std::vector<uint8_t> data;
            if (found.empty() || !read_file(found, data)) {
                std::cerr << source.string() << ": picture \"" << name << "\" not found\n";
                return 1;
            }
            zip.add(name, data);
        }
        bytes = zip.finish();
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << output.string() << ": cannot write\n";
        return 1;
    }
    return 0;
}
