// `png PATH [--rgba OUT]`: decodes a PNG file of the device (PATH is a
// device path) as the image loader does and prints whether it decoded and
// its size; with --rgba, writes the width * height * 4 output bytes (red,
// green, blue, alpha, rows top to bottom) to the host file OUT.
#include <fstream>
#include <vector>

#include "common/png/PngDecoder.h"
#include "common/text_files/File.h"
#include "tools/tessarine/Subcommand.h"

namespace {

int run_png(tess::tool::Invocation& call) {
    const bool with_rgba = call.arg_count() == 3 && call.args()[1] == "--rgba";
    if (call.arg_count() != 1 && !with_rgba) {
        return call.usage_error("wants PATH, optionally followed by --rgba OUT");
    }
    tess::File file(call.arg16(0), tess::FileMode::Read);
    if (!file.is_open()) {
        return call.fail("cannot open " + call.args()[0]);
    }
    std::vector<uint8_t> bytes(file.size());
    if (file.read(bytes.data(), uint32_t(bytes.size())) != bytes.size()) {
        return call.fail("cannot read " + call.args()[0]);
    }
    tess::png::PngImage image;
    const bool ok = tess::png::decodePng(bytes.data(), bytes.size(), image);
    if (with_rgba) {
        std::ofstream out(call.args()[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  std::streamsize(image.pixels.size()));
        if (!out) {
            return call.fail("cannot write " + call.args()[2]);
        }
    }
    tess::tool::JsonWriter json;
    json.begin_object()
        .key("ok")
        .boolean(ok)
        .key("width")
        .number(image.width)
        .key("height")
        .number(image.height)
        .end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration png{"png", "PATH [--rgba OUT]", run_png};

}  // namespace
