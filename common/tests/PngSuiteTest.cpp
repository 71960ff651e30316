// Conformance: every file of the PNG test suite decodes byte for byte like
// libpng's decode by the same rules; damaged files ("x" names) fail, unless
// their only damage is a checksum that neither decoder then checks.
#include "common/png/PngDecoder.h"
#include "common/tests/support/LibpngReference.h"
#include "common/tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using tess::png::decodePng;
using tess::png::PixelOrder;
using tess::png::PngImage;
using tess::png::PngOptions;

std::vector<std::filesystem::path> suite_files() {
    std::vector<std::filesystem::path> files;
    const auto dir = tess::testing::png_suite_dir();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // Directory order is not fixed; sorting makes each run go through the files in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PngSuite, EveryFileMatchesLibpng) {
    const auto files = suite_files();
    // An empty or partial folder would let the loop below pass with little or nothing checked.
    ASSERT_GT(files.size(), 150u) << "PNG suite not found under " << tess::testing::png_suite_dir();
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const auto bytes = tess::testing::read_file(path);
        const bool damaged = path.filename().string()[0] == 'x';
        tess::testing::ReferenceImage expected;
        const bool reference_ok =
            tess::testing::libpng_decode(bytes.data(), bytes.size(), expected, damaged);
        PngImage image;
        const bool ok = decodePng(bytes.data(), bytes.size(), image);
        // When libpng refuses a damaged file, ours must refuse it as well. One that libpng accepts
        // goes on to the full comparison below, like the undamaged files.
        if (damaged && !reference_ok) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(reference_ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(image.width, expected.width);
        ASSERT_EQ(image.height, expected.height);
        // Compared as a plain bool, so that a mismatch does not print both pixel arrays.
        EXPECT_TRUE(image.pixels == expected.pixels);
    }
}

TEST(PngSuite, BgraOrderSwapsRedAndBlueOnly) {
    for (const char* name : {"basn6a08.png", "basi3p04.png", "tbrn2c08.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = tess::testing::read_file(tess::testing::png_suite_dir() / name);
        PngImage rgba;
        PngImage bgra;
        PngOptions options;
        options.order = PixelOrder::kBgra;
        ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), rgba));
        ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), bgra, options));
        // Swapping bytes 0 and 2 of each pixel in the default RGBA result has to give the BGRA
        // one. Green and alpha stay in place, so a decoder that moved them as well would fail.
        for (size_t i = 0; i < rgba.pixels.size(); i += 4) {
            std::swap(rgba.pixels[i], rgba.pixels[i + 2]);
        }
        EXPECT_TRUE(rgba.pixels == bgra.pixels);
    }
}
}  // namespace
