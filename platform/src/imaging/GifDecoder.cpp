/*
 * Feeds giflib from memory and decodes the first image of a file onto a canvas of its own. Records
 * are walked in file order up to the first image descriptor, picking up the transparent index on
 * the way. The canvas is then sized, checked and filled with the background before the frame's
 * lines are read, because giflib delivers them in sequence and, for interlaced frames, out of
 * picture order. Everything after the first image is left unread.
 */
#include "GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tess::platform {

namespace {

struct MemorySource {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

// The callback giflib reads through. It hands out what is left when asked for more, and giflib
// takes the short count as a read error.
int read_memory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    size_t left = source->bytes.size() - source->offset;
    size_t n = std::min(static_cast<size_t>(std::max(count, 0)), left);
    std::memcpy(buffer, source->bytes.data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

uint32_t colour_of(const ColorMapObject* map, int index) {
    // An index outside the map gives black instead of reading past the colours; this also covers
    // the negative index that stands for no transparency.
    if (!map || index < 0 || index >= map->ColorCount) {
        return 0;
    }
    const GifColorType& c = map->Colors[index];
    return pack_rgb(c.Red, c.Green, c.Blue);
}

// Rows of an interlaced frame arrive in four passes.
std::vector<int> row_order(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    // Each pass has its own first row and step. For a height of 10 the order is 0, 8, then 4, then
    // 2, 6, then 1, 3, 5, 7, 9, so each row comes once.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

}  // namespace

bool decode_gif(std::span<const uint8_t> file, const DecodeLimits& limits,
                uint32_t transparent_override, DecodedImage& out) {
    MemorySource source{file};
    int error = 0;
    // giflib keeps a pointer to source, which is declared first and so outlives the handle. The
    // closer runs on every return from here on.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, read_memory, &error));
    if (!gif) {
        return false;
    }
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            return false;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            return false;  // no image at all
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
                return false;
            }
            // The first byte of a block is its length and the data follows it. If several control
            // blocks come before the image, the last one that parses decides the transparent
            // index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
                    transparent = gcb.TransparentColor;
                }
            }
            // The remaining sub-blocks must be read to their end, or the next record type would be
            // taken from the middle of the extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                    return false;
                }
            }
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            break;
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        return false;
    }
    const GifImageDesc& frame = gif->Image;
    // A frame's own palette goes before the one of the whole file.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !limits.allows(frame.Width, frame.Height) || frame.Left < 0 || frame.Top < 0) {
        return false;
    }
    // The canvas is the logical screen, grown where the frame reaches past it.
    int64_t width = std::max<int64_t>(gif->SWidth, int64_t{frame.Left} + frame.Width);
    int64_t height = std::max<int64_t>(gif->SHeight, int64_t{frame.Top} + frame.Height);
    if (!limits.allows(width, height)) {
        return false;
    }
    allocate(out, static_cast<int>(width), static_cast<int>(height));
    uint32_t background = gif->SColorMap ? colour_of(gif->SColorMap, gif->SBackGroundColor) : 0;
    std::fill(out.pixels.begin(), out.pixels.end(), background);

    uint32_t transparent_colour = colour_of(map, transparent);
    if (transparent_override != 0xFFFFFFFFu) {
        // A COLORREF keeps red in its low byte.
        transparent_colour =
            pack_rgb(transparent_override & 0xFF, (transparent_override >> 8) & 0xFF,
                     (transparent_override >> 16) & 0xFF);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    // The n-th line giflib delivers belongs to the n-th row of this order.
    for (int y : row_order(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
            // A frame cut short gives no picture at all, not the rows read so far.
            out = {};
            return false;
        }
        uint32_t* dst = &out.at(frame.Left, frame.Top + y);
        for (int x = 0; x < frame.Width; ++x) {
            int index = line[static_cast<size_t>(x)];
            dst[x] = index == transparent ? transparent_colour : colour_of(map, index);
        }
    }
    return true;
}

}  // namespace tess::platform
