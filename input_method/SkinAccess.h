// What the keyboard asks of the skin beyond its key rows, in one place: the
// faces and label boxes of a kind, the fonts, the lens size, the extra
// layout's pages and the one image sheet. Keys themselves are the skin's own
// records (resources/skin/SkinKeyRecord.h), read where they are.
#pragma once

#include <windows.h>

#include <string>

#include "resources/skin/KeyPos.h"
#include "resources/skin/SkinKeyRecord.h"

namespace tess {
class MyLayout;
class MySkin;
}  // namespace tess

namespace tess::input_method {

// Where the four faces of a kind start on the image sheet, named as in the
// key record.
struct KeyFaces {
    SkinPoint sheet_k_n, sheet_k_p, sheet_z_n, sheet_z_p;
};

// The key at `pos`, or null.
const SkinKeyRecord* skinKeyAt(const MySkin& skin, KeyPos pos);
// Kind number of a name; a name that is no kind gives 0.
int skinTypeOf(MySkin& skin, const std::u16string& name);
// The name of kind `type`, as the skin lists its kinds; empty for none.
std::u16string skinKindName(const MySkin& skin, int type);
// Place of the last key of a kind, or none.
KeyPos skinPlaceOf(const MySkin& skin, const std::u16string& name);
KeyFaces skinFaces(const MySkin& skin, int type);
SkinTextArea skinKeyboardTextBox(const MySkin& skin, int type);
SkinTextArea skinZoomTextBox(const MySkin& skin, int type);
// The extra layout's page `page` (1 or 2), or null for a page the skin
// does not have; and how many pages it has (1 or 2).
const MyLayout* skinExtraPage(const MySkin& skin, int page);
int skinExtraPages(const MySkin& skin);
std::u16string skinFontName(const MySkin& skin);
int skinKeyboardFontSize(const MySkin& skin);
int skinZoomFontSize(const MySkin& skin);
// Size (P4 - P1) of the "border_mask" picture.
SIZE skinLensSize(const MySkin& skin);
// The keyboard's size: right and bottom edge of the last key of the last
// row, on the keyboard or in the zoom keyboard as the skin gives it.
SIZE skinKeyboardSize(const MySkin& skin);
SIZE skinZoomKeyboardSize(const MySkin& skin);
// The one image sheet all faces are cut from (that of the keyboard-normal
// face of the key at (0, 0)), or none.
HBITMAP skinSheet(const MySkin& skin);

}  // namespace tess::input_method
