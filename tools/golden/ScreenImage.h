// A screenshot in memory: rows top to bottom, each pixel 0x00RRGGBB as the
// device's screen holds it, read from the PNG files the emulator writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tess::golden {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Nothing when the file cannot be read or is no PNG; alpha is dropped.
std::optional<ScreenImage> read_screen_png(const std::filesystem::path& file);

}  // namespace tess::golden
