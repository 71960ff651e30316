// What the keyboard reads from the skin, in the keyboard's own terms. The
// skin record keeps key records as the skin file defines them; the keyboard
// only ever needs the few lookups below, so they sit in one place.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "input_method/KeyPos.h"

namespace tess {
class MyLayout;
class MySkin;
}  // namespace tess

namespace tess::input_method {

struct KeyRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetPoint {
    int x = 0, y = 0;
};

// One key: its kind, its rectangles in the zoom keyboard and in the keyboard
// window, and where its four faces start on the image sheet.
struct KeyRecord {
    int type = 0;
    KeyRect zoom_rect;
    KeyRect keyboard_rect;
    SheetPoint sheet_k_n, sheet_k_p, sheet_z_n, sheet_z_p;
};

// Where the four faces of a kind start on the image sheet.
struct KeyFaces {
    SheetPoint k_n, k_p, z_n, z_p;
};

// Offset (dx, dy) of a label box inside a key and its size.
struct TextBox {
    int dx = 0, dy = 0, w = 0, h = 0;
};

struct SkinKeys {
    std::vector<std::vector<KeyRecord>> rows;
    std::map<std::u16string, KeyRecord> arrows;
};

// Right and bottom edge of the last key of the last row, in the zoom
// keyboard or on the keyboard; (0, 0) without keys.
SIZE lastKeyCorner(const std::vector<std::vector<KeyRecord>>& rows, bool zoom);

// The key table and the arrow records, as the skin gives them.
SkinKeys readSkinKeys(const MySkin& skin);
// Kind number of a name; a name that is no kind gives 0.
int skinTypeOf(MySkin& skin, const std::u16string& name);
// Place of the last key of a kind, or none.
KeyPos skinPlaceOf(const MySkin& skin, const std::u16string& name);
KeyFaces skinFaces(const MySkin& skin, int type);
TextBox skinKeyboardTextBox(const MySkin& skin, int type);
TextBox skinZoomTextBox(const MySkin& skin, int type);
const MyLayout& skinExtraLayout(const MySkin& skin);
std::u16string skinFontName(const MySkin& skin);
int skinKeyboardFontSize(const MySkin& skin);
int skinZoomFontSize(const MySkin& skin);
// Size (P4 - P1) of the "border_mask" picture.
SIZE skinLensSize(const MySkin& skin);
// The one image sheet all faces are cut from (that of the keyboard-normal
// face of the key at (0, 0)), or none.
HBITMAP skinSheet(const MySkin& skin);

}  // namespace tess::input_method
