// `picture`: draws the picture of a picture text (the keyboard skin's form:
// eight integers, a word, an image name) with drawPicture at (0, 0) into a
// bitmap of the given size filled with the background colour, and writes
// that bitmap as a PNG file on the host, so that a person can see a
// nine-grid at work. Prints whether the picture found its image.
#include <map>
#include <optional>
#include <string>

#include "common/images/DrawPicture.h"
#include "common/images/Surface32.h"
#include "platform/device/Screen.h"
#include "platform/device/Utf.h"
#include "platform/device/DecimalNumber.h"
#include "tools/tessarine/Subcommand.h"

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxScale = 8;

std::optional<int> parse_number(const std::string& text, int max) {
    return tess::device::parse_decimal(text, 1, max);
}

std::optional<uint32_t> parse_colour(const std::string& text) {
    if (text.size() != 6) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

int run_picture(tess::tool::Invocation& call) {
    // "--name value" or "--name=value", each once.
    std::map<std::string, std::string> values;
    const auto& args = call.args();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        if (name != "--folder" && name != "--text" && name != "--size" && name != "--scale" &&
            name != "--background" && name != "--out") {
            return call.usage_error("unknown argument " + arg);
        }
        if (eq == std::string::npos && i + 1 >= args.size()) {
            return call.usage_error(name + " needs a value");
        }
        std::string value = eq == std::string::npos ? args[++i] : arg.substr(eq + 1);
        if (!values.emplace(name, value).second) {
            return call.usage_error(name + " given twice");
        }
    }
    for (const char* required : {"--folder", "--text", "--size", "--out"}) {
        if (!values.count(required)) {
            return call.usage_error(std::string(required) + " is required");
        }
    }
    const std::string& size = values["--size"];
    auto dimensions = tess::device::parse_dimensions(size, 1, kMaxSide);
    if (!dimensions) {
        return call.usage_error("--size wants WIDTHxHEIGHT, each 1 to 4096");
    }
    const int width = dimensions->first, height = dimensions->second;
    std::optional<int> scale = values.count("--scale") ? parse_number(values["--scale"], kMaxScale)
                                                       : std::optional<int>(1);
    if (!scale) {
        return call.usage_error("--scale wants a number from 1 to 8");
    }
    std::optional<uint32_t> background =
        values.count("--background") ? parse_colour(values["--background"]) : 0u;
    if (!background) {
        return call.usage_error("--background wants RRGGBB");
    }
    std::u16string folder = tess::platform::from_utf8(values["--folder"]);
    if (folder.empty() || (folder.back() != u'\\' && folder.back() != u'/')) {
        folder += u'\\';
    }

    tess::Surface32 bitmap(nullptr, width, height);
    if (!bitmap.ok()) {
        return call.fail("cannot make a bitmap of that size");
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bitmap.row(y);
        for (int i = 0; i < width; ++i) {
            row[i] = *background;
        }
    }
    // Inside a scope: the picture lets go of its image before the tool ends.
    bool found = false;
    {
        tess::Picture picture(tess::platform::from_utf8(values["--text"]), folder, *scale);
        found = picture.has_bitmap();
        tess::ClipCanvas canvas(bitmap.dc(), {0, 0}, {width, height});
        tess::drawPicture(picture, canvas, {0, 0}, {width, height});
    }
    if (!tess::device::Screen::save_bitmap(bitmap.bitmap(), values["--out"])) {
        return call.fail("cannot write " + values["--out"]);
    }
    return call.print({{"image", found}});
}

const tess::tool::SubcommandRegistration picture_command{
    "picture",
    "--folder DIR --text TEXT --size WxH [--scale S] [--background RRGGBB] --out OUT.png",
    run_picture};

}  // namespace
