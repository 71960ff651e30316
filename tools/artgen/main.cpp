// artgen: draws the keyboard's picture sheet for 96 and 192 DPI and writes
// the keyboard skin description that goes with it, and draws the pictures of
// the settings program's skins.
//
//   artgen OUTDIR   writes OUTDIR/keyboard.png, OUTDIR/keyboard_x2.png,
//                   OUTDIR/good_skin.xml and, for every skin picture,
//                   OUTDIR/skins/[FOLDER/]NAME.png and NAME_x2.png
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/GlyphText.h"
#include "tools/artgen/KeyboardDesign.h"
#include "tools/artgen/PngWriter.h"
#include "tools/artgen/SheetPainter.h"
#include "tools/artgen/SkinArt.h"
#include "tools/artgen/SkinWriter.h"

#ifndef TESS_ARTGEN_FONT
// Used only when the build doesn't define a font path of its own.
#define TESS_ARTGEN_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

int main(int argc, char** argv) {
    using namespace tess::artgen;
    // Wrong usage exits with 2, and a failure to read the font or write a file exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    GlyphText text(TESS_ARTGEN_FONT);
    if (!text.ok()) {
        std::fprintf(stderr, "artgen: cannot read the font %s\n", TESS_ARTGEN_FONT);
        return 1;
    }
    const SheetLayout layout = KeyboardDesign::layout();
    // The painter keeps a reference to the text drawer, so the latter is declared first and
    // outlives it.
    SheetPainter painter(text);
    const std::string sheet = dir + "/" + KeyboardDesign::kSheetName;
    // OUTDIR must already exist, because nothing has created a folder at this point. Both sheets
    // and the XML use the one layout, which keeps the described positions in step with the
    // pictures.
    if (!write_png(sheet + ".png", painter.paint(layout, 1)) ||
        !write_png(sheet + "_x2.png", painter.paint(layout, 2))) {
        std::fprintf(stderr, "artgen: cannot write the sheet into %s\n", dir.c_str());
        return 1;
    }
    std::ofstream xml(dir + "/good_skin.xml", std::ios::binary);
    xml << skin_xml(layout);
    // Checking after the flush also catches a file that never opened, since the stream stays in
    // its failed state.
    if (!xml.flush()) {
        std::fprintf(stderr, "artgen: cannot write %s/good_skin.xml\n", dir.c_str());
        return 1;
    }
    for (const SkinPicture& picture : SkinArt::pictures()) {
        const std::filesystem::path folder = std::filesystem::path(dir) / "skins" / picture.folder;
        // The error is not examined here: if the folder can't be made, opening the picture file
        // below fails and ends the run with a message. A folder that already exists is fine.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string base = (folder / picture.name).string();
        if (!write_png(base + ".png", SkinArt::draw(picture, 1)) ||
            !write_png(base + "_x2.png", SkinArt::draw(picture, 2))) {
            std::fprintf(stderr, "artgen: cannot write %s.png\n", base.c_str());
            return 1;
        }
    }
    return 0;
}
