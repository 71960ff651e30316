// tessarine-skinc SOURCE OUTPUT [--pack]
//
// Compiles a skin source (README.md) into a binary skin. With --pack the
// output is a stored ZIP holding the skin as "<output title>.skin" and the
// pictures of its picture list as the loader reads them from an archive
// (see SkinPacker.h). The output is written beside itself first and moved
// into place when complete, so a failed write leaves the old output (or
// none) and no cut-off file.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/skinc/SkinPacker.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tessarine-skinc SOURCE OUTPUT [--pack]\n"
    "  compiles the skin source SOURCE into the binary skin OUTPUT;\n"
    "  --pack writes a stored ZIP of the skin and its pictures instead\n";

// Skin sources are a few kilobytes; the bound keeps a wrong file from being
// read whole.
constexpr uintmax_t kMaxSourceBytes = uintmax_t{16} << 20;

bool read_source(const fs::path& path, std::string& out) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxSourceBytes) {
        return false;
    }
    out.resize(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(in);
}

// Empty when written, else why not.
std::string write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    if (!out.fail()) {
        return {};
    }
    return errno != 0 ? std::strerror(errno) : "the write failed";
}

std::string write_output(const fs::path& output, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(output, ec);
    if (fs::is_directory(status)) {
        return "a folder has that name";
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe (/dev/stdout) is written into, never replaced
        // by a file.
        return write_file(output, bytes);
    }
    const fs::path partial = output.string() + ".partial";
    std::string error = write_file(partial, bytes);
    if (error.empty()) {
        fs::rename(partial, output, ec);
        if (ec) {
            error = ec.message();
        }
    }
    if (!error.empty()) {
        fs::remove(partial, ec);
    }
    return error;
}

int report(const fs::path& source, const tess::skinc::SkinError& error) {
    std::cerr << source.string() << ":" << error.line << ": " << error.message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--pack")) {
        std::cerr << kUsage;
        return 2;
    }
    const fs::path source = argv[1], output = argv[2];
    std::string text;
    if (!read_source(source, text)) {
        std::cerr << source.string() << ": cannot read (or larger than 16 MiB)\n";
        return 1;
    }
    auto parsed = tess::skinc::parse_skin_source(text);
    if (parsed.error) {
        return report(source, *parsed.error);
    }
    auto written = tess::skinc::write_skin(parsed.skin);
    if (written.error) {
        return report(source, *written.error);
    }
    std::vector<uint8_t> bytes = std::move(written.blob);
    if (argc == 4) {
        auto packed = tess::skinc::pack_skin(parsed.skin, bytes, output.stem().string() + ".skin",
                                             source.parent_path());
        if (packed.error) {
            return report(source, *packed.error);
        }
        bytes = std::move(packed.archive);
    }
    if (std::string error = write_output(output, bytes); !error.empty()) {
        std::cerr << output.string() << ": cannot write: " << error << "\n";
        return 1;
    }
    return 0;
}
