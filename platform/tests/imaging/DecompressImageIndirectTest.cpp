/*
 * Runs DecompressImageIndirect on BMP files made in memory by BmpWriter and checks the bitmap it
 * returns. Each test puts the file in a Source and wires it to a Request, which fills in the
 * parameter record and owns the resulting bitmap. During the call read_source hands out the bytes
 * piece by piece and records how much was asked for. Successful results are read back with GDI and
 * compared with the sample image, while failures must give a negative result.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "BmpWriter.h"
#include "TestDevice.h"

using tess::platform::DecodedImage;
using tess::platform::test::BmpWriter;

namespace {

// The source handed to the callback, and what the callback saw.
struct Source {
    std::vector<uint8_t> bytes;
    // Bytes handed out so far; read_source advances it and it never passes bytes.size().
    size_t offset = 0;
    DWORD largest_request = 0;
    DWORD overreport = 0;  // added to every count returned
};

// Gives out at most `max` bytes per call, continuing where the last call stopped, and returns 0
// once the source is used up.
DWORD CALLBACK read_source(LPSTR buffer, DWORD max, LPARAM param) {
    auto* s = reinterpret_cast<Source*>(param);
    s->largest_request = std::max(s->largest_request, max);
    size_t n = std::min<size_t>(max, s->bytes.size() - s->offset);
    if (n != 0) {  // an empty source has no data pointer to copy from
        std::memcpy(buffer, s->bytes.data() + s->offset, n);
    }
    s->offset += n;
    // The end of the data is still reported as 0 when overreport is set, so the false count
    // appears only together with real bytes.
    return static_cast<DWORD>(n) + (n ? s->overreport : 0);
}

struct Request {
    DECOMPRESSIMAGEINFO info{};
    std::vector<BYTE> buffer;
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);  // must be cleared on failure

    // The record points into this object and at `source`. The source must therefore outlive the
    // request, and a copied Request would still point at the bitmap member of the first one.
    Request(Source& source, int depth, DWORD buffer_size = 4096) : buffer(buffer_size) {
        info.dwSize = sizeof(info);
        info.pbBuffer = buffer.data();
        info.dwBufferMax = buffer_size;
        info.phBM = &bitmap;
        info.iBitDepth = depth;
        info.lParam = reinterpret_cast<LPARAM>(&source);
        info.iScale = 100;
        info.iMaxWidth = 10000;
        info.iMaxHeight = 10000;
        info.pfnGetData = read_source;
        info.crTransparentOverride = static_cast<COLORREF>(-1);
    }
    ~Request() {
        // Neither null nor the starting value 1 is a real handle, so only a bitmap the call
        // produced is deleted.
        if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
            DeleteObject(bitmap);
        }
    }
    HRESULT run() { return DecompressImageIndirect(&info); }
};

// Each row starts two colours further on: row 0 with red, row 1 with blue, row 2 with grey. An
// image that comes back flipped or mirrored therefore differs from the original. Five pixels at 24
// bits also need a padding byte in each row.
DecodedImage sample() {
    DecodedImage image;
    tess::platform::allocate(image, 5, 3);
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.at(x, y) = colours[(x + 2 * y) % 5];
        }
    }
    return image;
}

// The bitmap as a person would see it: pixel colours read back through a
// memory context.
std::vector<uint32_t> pixels_of(HBITMAP bitmap, int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // A COLORREF keeps red in its lowest byte, while DecodedImage keeps it in bits 16 to
            // 23, so the channels are reordered before the comparison.
            out.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    }
    // The bitmap must be out of the context before Request deletes it, as GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    return out;
}

}  // namespace

TEST(DecompressImageIndirect, GivesADibSectionOfTheRequestedDepth) {
    tess::device::TestDevice device;
    DecodedImage image = sample();
    for (int depth : {0, 24, 32}) {
        // Seven bytes hold only half of the 14-byte BMP file header, so even the header has to be
        // pieced together from several callbacks.
        for (DWORD buffer_size : {DWORD{4096}, DWORD{7}}) {
            Source source{BmpWriter::write(image, {.bits = 24})};
            Request request(source, depth, buffer_size);
            ASSERT_EQ(request.run(), S_OK) << depth;
            EXPECT_EQ(source.largest_request, buffer_size);
            BITMAP info{};
            ASSERT_EQ(GetObjectW(request.bitmap, sizeof(info), &info), int{sizeof(info)});
            EXPECT_EQ(info.bmWidth, 5);
            EXPECT_EQ(info.bmHeight, 3);
            // Depth 0 leaves the choice to the call, and 32 bits are expected.
            EXPECT_EQ(info.bmBitsPixel, depth == 0 ? 32 : depth);
            EXPECT_EQ(pixels_of(request.bitmap, 5, 3), image.pixels) << depth;
        }
    }
}

TEST(DecompressImageIndirect, BytesAlreadyInTheBufferComeFirst) {
    tess::device::TestDevice device;
    DecodedImage image = sample();
    std::vector<uint8_t> file = BmpWriter::write(image, {.bits = 32});
    // The callback starts at byte 10, and the first ten bytes are placed in the buffer and
    // announced through dwBufferCurrent. The picture is right only if the two parts are joined in
    // that order.
    Source source{std::vector<uint8_t>(file.begin() + 10, file.end())};
    Request request(source, 32);
    std::copy(file.begin(), file.begin() + 10, request.buffer.begin());
    request.info.dwBufferCurrent = 10;
    ASSERT_EQ(request.run(), S_OK);
    EXPECT_EQ(pixels_of(request.bitmap, 5, 3), image.pixels);
}

TEST(DecompressImageIndirect, ShrinksToTheBoxKeepingTheAspect) {
    tess::device::TestDevice device;
    Source source{BmpWriter::write(sample(), {.bits = 24})};
    Request request(source, 32);
    request.info.iMaxWidth = 2;
    ASSERT_EQ(request.run(), S_OK);
    BITMAP info{};
    GetObjectW(request.bitmap, sizeof(info), &info);
    // Width 5 is cut to 2, so height 3 becomes 3 * 2 / 5 = 1.2, which is expected as 1.
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 1);
}

TEST(DecompressImageIndirect, BadRequestsAndBadSourcesFailWithoutABitmap) {
    tess::device::TestDevice device;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        void (*change)(DECOMPRESSIMAGEINFO&, Source&);
    };
    std::vector<uint8_t> good = BmpWriter::write(sample(), {.bits = 24});
    // Each case spoils one thing in an otherwise valid request. The file cut to 60 bytes keeps its
    // 54 bytes of headers but only 6 of its 48 pixel bytes.
    const Case cases[] = {
        {"record size", good, [](DECOMPRESSIMAGEINFO& i, Source&) { i.dwSize = 60 + 1; }},
        {"no callback", good, [](DECOMPRESSIMAGEINFO& i, Source&) { i.pfnGetData = nullptr; }},
        {"16 bits", good, [](DECOMPRESSIMAGEINFO& i, Source&) { i.iBitDepth = 16; }},
        {"scale 0", good, [](DECOMPRESSIMAGEINFO& i, Source&) { i.iScale = 0; }},
        {"fill beyond the buffer", good,
         [](DECOMPRESSIMAGEINFO& i, Source&) { i.dwBufferCurrent = i.dwBufferMax + 1; }},
        {"callback claims more than asked", good,
         [](DECOMPRESSIMAGEINFO& i, Source& s) {
             // With a buffer of 7 the first callback copies 7 bytes and reports 8, more than the
             // buffer can hold.
             i.dwBufferMax = 7;
             s.overreport = 1;
         }},
        {"empty source", {}, [](DECOMPRESSIMAGEINFO&, Source&) {}},
        {"not an image", std::vector<uint8_t>(100, 'x'), [](DECOMPRESSIMAGEINFO&, Source&) {}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 60),
         [](DECOMPRESSIMAGEINFO&, Source&) {}},
    };
    for (const Case& c : cases) {
        Source source{c.bytes};
        Request request(source, 32);
        // Runs after the constructor has filled in a valid record, so the change is not
        // overwritten.
        c.change(request.info, source);
        EXPECT_LT(request.run(), 0) << c.name;
        if (request.info.dwSize == sizeof(DECOMPRESSIMAGEINFO)) {  // else the record is not trusted
            EXPECT_EQ(request.bitmap, nullptr) << c.name;
        }
    }
    EXPECT_LT(DecompressImageIndirect(nullptr), 0);
}
