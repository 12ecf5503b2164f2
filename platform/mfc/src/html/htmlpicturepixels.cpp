// Picture bytes to pixels through GDI+.
#include "htmlpicturepixels.h"

#include <objidl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>

#include <gdiplus.h>

namespace afxhtml {

namespace {

// GDI+ reads the picture from a stream over a copy of the bytes.
IStream* StreamOver(const std::string& bytes)
{
    if (bytes.empty() || bytes.size() > kMaxPictureBytes)
        return nullptr;
    return ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), (UINT)bytes.size());
}

bool WithinLimits(UINT width, UINT height)
{
    return width > 0 && height > 0 && width <= (UINT)kMaxPictureSide &&
           height <= (UINT)kMaxPictureSide && (long long)width * height <= kMaxPicturePixels;
}

}  // namespace

std::shared_ptr<const PicturePixels> DecodePicture(const std::string& bytes)
{
    IStream* stream = StreamOver(bytes);
    if (stream == nullptr)
        return nullptr;
    std::shared_ptr<PicturePixels> pixels;
    {
        Gdiplus::Bitmap bitmap(stream);
        UINT width = bitmap.GetWidth();
        UINT height = bitmap.GetHeight();
        Gdiplus::BitmapData data = {};
        Gdiplus::Rect all(0, 0, (INT)width, (INT)height);
        if (bitmap.GetLastStatus() == Gdiplus::Ok && WithinLimits(width, height) &&
            bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) ==
                Gdiplus::Ok) {
            pixels = std::make_shared<PicturePixels>();
            pixels->width = (int)width;
            pixels->height = (int)height;
            pixels->argb.resize((size_t)width * height);
            for (UINT y = 0; y < height; ++y) {
                const BYTE* row = static_cast<const BYTE*>(data.Scan0) + (INT_PTR)y * data.Stride;
                memcpy(&pixels->argb[(size_t)y * width], row, (size_t)width * 4);
            }
            bitmap.UnlockBits(&data);
        }
    }
    stream->Release();
    return pixels;
}

}  // namespace afxhtml
