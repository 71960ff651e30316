// The platform image decompressor. The whole source is pulled through the
// caller's callback first (bounded), decoded by its signature into one pixel
// form, fitted to the requested scale and box, and written into a new DIB
// section of the requested depth. Every failure is a negative status with
// no bitmap; nothing a file says can make it crash or allocate without bound.
#include <windows.h>

#include <vector>

#include "imaging/DibOutput.h"
#include "ImageDecoder.h"
#include "imaging/ImageScaling.h"
#include "imaging/SourceReader.h"

namespace {

int screen_bits_per_pixel(HDC reference) {
    if (reference) {
        int bits = GetDeviceCaps(reference, BITSPIXEL);
        if (bits > 0) {
            return bits;
        }
    }
    HDC screen = CreateCompatibleDC(nullptr);
    int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 0;
    if (screen) {
        DeleteDC(screen);
    }
    return bits > 0 ? bits : 32;
}

}  // namespace

extern "C" HRESULT WINAPI DecompressImageIndirect(DECOMPRESSIMAGEINFO* params) {
    using namespace tess::platform;
    if (!params || params->dwSize != sizeof(DECOMPRESSIMAGEINFO)) {
        return E_INVALIDARG;
    }
    if (params->phBM) {
        *params->phBM = nullptr;
    }
    if (params->ppImageRender) {
        *params->ppImageRender = nullptr;
    }
    // Only the bitmap result is offered; a caller that asks for a render
    // object alone gets told so.
    if (!params->phBM) {
        return E_NOTIMPL;
    }
    if (!params->pfnGetData) {
        return E_INVALIDARG;
    }
    int bits = params->iBitDepth == 0 ? screen_bits_per_pixel(params->hdc) : params->iBitDepth;
    if (!dib_depth_supported(bits)) {
        return E_INVALIDARG;
    }
    std::vector<uint8_t> source;
    if (!read_source(*params, source)) {
        return E_FAIL;
    }
    // The box the caller allows bounds the result; what a file may make us
    // decode first is bounded separately, so that a large picture can still
    // be shrunk into a small box.
    DecodeLimits limits{.max_width = 16384, .max_height = 16384};
    DecodedImage image;
    if (!decode_image(source, limits, params->crTransparentOverride, image)) {
        return E_FAIL;
    }
    if (!scale_to_fit(image, params->iScale, params->iMaxWidth, params->iMaxHeight)) {
        return E_INVALIDARG;
    }
    HBITMAP bitmap = create_dib(image, bits, params->hdc);
    if (!bitmap) {
        return E_OUTOFMEMORY;
    }
    if (params->pfnImageProgress) {
        params->pfnImageProgress(nullptr, TRUE, params->lParam);
    }
    *params->phBM = bitmap;
    return S_OK;
}
