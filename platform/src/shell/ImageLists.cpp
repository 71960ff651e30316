// Image lists: images of one size kept in the list's own memory, so the
// bitmap they were added from may be deleted at once. A masked add makes
// the pixels of the mask colour transparent; drawing from a list is not
// needed by anything on this platform, so the list only keeps what a
// later draw would use.
#include <windows.h>

#include <memory>
#include <vector>

#include "HandleTable.h"
#include "gdi/Bitmap.h"
#include "kernel/HostErrors.h"

using namespace tess::platform;

namespace {

class ImageListObject : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::ImageList;
    ImageListObject() : HandleObject(kKind) {}
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    // Per image: cx * cy pixels 0x00RRGGBB and a parallel opacity mask.
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<std::vector<bool>> opaque;
};

// Large enough for any icon a list holds, small enough that a list of them
// cannot exhaust memory through a bad size.
constexpr int kMaxSide = 4096;

std::shared_ptr<ImageListObject> list_of(HIMAGELIST handle) {
    return HandleTable::instance().get<ImageListObject>(handle);
}

}  // namespace

extern "C" HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
    if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide || cInitial < 0 || cGrow < 0) {
        return fail_with(ERROR_INVALID_PARAMETER, HIMAGELIST{});
    }
    auto list = std::make_shared<ImageListObject>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->pixels.reserve(static_cast<size_t>(cInitial));
    return static_cast<HIMAGELIST>(HandleTable::instance().add(std::move(list)));
}

extern "C" int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
    auto list = list_of(himl);
    auto bitmap = HandleTable::instance().get<gdi::Bitmap>(hbmImage);
    if (!list || !bitmap || !bitmap->surface) {
        return fail_with(ERROR_INVALID_HANDLE, -1);
    }
    const gdi::Surface& s = *bitmap->surface;
    if (s.height() < list->cy || s.width() < list->cx) {
        return fail_with(ERROR_INVALID_PARAMETER, -1);
    }
    // COLORREF is 0x00BBGGRR; surface pixels are 0x00RRGGBB.
    const uint32_t mask = ((crMask & 0xFF) << 16) | (crMask & 0xFF00) | ((crMask >> 16) & 0xFF);
    const bool masked = crMask != CLR_NONE;
    const int first = static_cast<int>(list->pixels.size());
    std::vector<uint32_t> row(static_cast<size_t>(s.width()));
    for (int left = 0; left + list->cx <= s.width(); left += list->cx) {
        std::vector<uint32_t> image(static_cast<size_t>(list->cx) * list->cy);
        std::vector<bool> opaque(image.size(), true);
        for (int y = 0; y < list->cy; ++y) {
            s.load(left, y, list->cx, row.data());
            for (int x = 0; x < list->cx; ++x) {
                const size_t at = static_cast<size_t>(y) * list->cx + x;
                image[at] = row[static_cast<size_t>(x)];
                opaque[at] = !masked || image[at] != mask;
            }
        }
        list->pixels.push_back(std::move(image));
        list->opaque.push_back(std::move(opaque));
    }
    return first;
}

extern "C" BOOL ImageList_Destroy(HIMAGELIST himl) {
    if (!list_of(himl)) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    HandleTable::instance().remove(himl, HandleKind::ImageList);
    return TRUE;
}

extern "C" int ImageList_GetImageCount(HIMAGELIST himl) {
    auto list = list_of(himl);
    return list ? static_cast<int>(list->pixels.size()) : 0;
}

extern "C" BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    auto list = list_of(himl);
    if (!list || cx == nullptr || cy == nullptr) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}
