// A page's picture decoded (GDI+) into pixels the view can put into its document window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace afxhtml {

// The largest picture a page may name: bigger ones leave their alt text, so a page cannot
// make the program hold more than a few tens of megabytes for one picture.
constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;
constexpr int kMaxPictureSide = 4096;
constexpr long long kMaxPicturePixels = 4LL * 1024 * 1024;
// What one page may load: pictures past these (in page order) leave their alt text too.
constexpr size_t kMaxPagePictures = 64;
constexpr long long kMaxPagePicturePixels = 16LL * 1024 * 1024;

struct PicturePixels
{
    int width = 0;
    int height = 0;
    std::vector<UINT32> argb;   // rows top-down, 0xAARRGGBB
};

// The first frame of the picture in `bytes` (any format GDI+ reads: PNG, GIF, JPEG, BMP,
// ...); null when the bytes are not a picture or the picture is larger than the limits.
// GDI+ must have been started on the calling thread's behalf.
std::shared_ptr<const PicturePixels> DecodePicture(const std::string& bytes);

}  // namespace afxhtml
