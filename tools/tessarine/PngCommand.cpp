// `png PATH [--rgba OUT]`: decodes a PNG file of the device (PATH is a
// device path) as the image loader does and prints whether it decoded and
// its size; with --rgba, writes the width * height * 4 output bytes (red,
// green, blue, alpha, rows top to bottom) to the host file OUT. A file
// that does not decode answers "ok":false with the "reason".
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/png/PngDecoder.h"
#include "common/text_files/File.h"
#include "tools/tessarine/Subcommand.h"

namespace {

// As the image loader: a larger PNG is not read at all.
constexpr uint64_t kMaxPngFileBytes = uint64_t{64} << 20;

int run_png(tess::tool::Invocation& call) {
    const bool with_rgba = call.arg_count() == 3 && call.args()[1] == "--rgba";
    if (call.arg_count() != 1 && !with_rgba) {
        return call.usage_error("wants PATH, optionally followed by --rgba OUT");
    }
    tess::File file(call.arg16(0), tess::FileMode::Read);
    if (!file.is_open()) {
        return call.fail("cannot open " + call.args()[0]);
    }
    tess::png::PngImage image;
    bool ok = false;
    const char* reason = "the file is larger than 64 MiB, which the image loader does not read";
    if (file.full_size() <= kMaxPngFileBytes) {
        std::vector<uint8_t> bytes(file.size());
        if (file.read(bytes.data(), uint32_t(bytes.size())) != bytes.size()) {
            return call.fail("cannot read " + call.args()[0]);
        }
        ok = tess::png::decodePng(bytes.data(), bytes.size(), image);
        reason = image.failure;
    }
    if (with_rgba) {
        const std::string& path = call.args()[2];
        bool written = false;
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(image.pixels.data()),
                      std::streamsize(image.pixels.size()));
            written = static_cast<bool>(out.flush());
        }
        if (!written) {
            // No cut-off file stays behind to be taken for the pixels; a
            // device or pipe given as OUT is left alone.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                std::filesystem::remove(path, ec);
            }
            return call.fail("cannot write " + path);
        }
    }
    tess::json::Json answer = {{"ok", ok}};
    if (!ok) {
        answer["reason"] = reason != nullptr ? reason : "the image did not decode";
    }
    answer["width"] = image.width;
    answer["height"] = image.height;
    return call.print(answer);
}

const tess::tool::SubcommandRegistration png{"png", "PATH [--rgba OUT]", run_png};

}  // namespace
