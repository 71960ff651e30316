#include "tools/golden/ScreenImage.h"

#include <fstream>
#include <iterator>

#include "common/png/PngDecoder.h"

namespace tess::golden {

namespace {

// Screens are at most 480 x 640 today; this leaves room for any screen the
// emulator offers and keeps a damaged or hostile file from asking for more.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
constexpr size_t kMaxPixelBytes = size_t{64} << 20;

}  // namespace

std::optional<ScreenImage> read_screen_png(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    png::PngImage decoded;
    png::PngOptions options;
    options.max_output_bytes = kMaxPixelBytes;
    if (!png::decodePng(bytes.data(), bytes.size(), decoded, options))
        return std::nullopt;
    ScreenImage image;
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.pixels.resize(static_cast<size_t>(decoded.width) * decoded.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = &decoded.pixels[i * 4];
        image.pixels[i] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    return image;
}

}  // namespace tess::golden
