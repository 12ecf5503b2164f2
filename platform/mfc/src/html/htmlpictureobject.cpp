// Inserting a picture into a rich edit control: a static OLE object whose cache holds the
// picture as a device-independent bitmap.
#include "htmlpictureobject.h"

#include <ole2.h>
#include <richedit.h>
#include <richole.h>

#include <cstring>

namespace afxhtml {

namespace {

const IID kRichEditOle = { 0x00020D00, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

BYTE Over(BYTE source, BYTE background, UINT alpha)
{
    return (BYTE)((source * alpha + background * (255 - alpha) + 127) / 255);
}

// The picture as a packed 24-bit bottom-up bitmap (CF_DIB), composed over the background.
HGLOBAL PackedBitmap(const PicturePixels& pixels, COLORREF background)
{
    const int stride = (pixels.width * 3 + 3) & ~3;
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + (SIZE_T)stride * pixels.height;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    BYTE* bytes = block != NULL ? static_cast<BYTE*>(::GlobalLock(block)) : NULL;
    if (bytes == NULL) {
        if (block != NULL)
            ::GlobalFree(block);
        return NULL;
    }
    BITMAPINFOHEADER header = { sizeof(header), pixels.width, pixels.height, 1, 24, BI_RGB };
    header.biSizeImage = (DWORD)(stride * pixels.height);
    memcpy(bytes, &header, sizeof(header));
    for (int y = 0; y < pixels.height; ++y) {
        BYTE* row = bytes + sizeof(header) + (SIZE_T)stride * (pixels.height - 1 - y);
        const UINT32* source = &pixels.argb[(size_t)y * pixels.width];
        for (int x = 0; x < pixels.width; ++x) {
            UINT32 argb = source[x];
            UINT alpha = argb >> 24;
            row[x * 3 + 0] = Over((BYTE)argb, GetBValue(background), alpha);
            row[x * 3 + 1] = Over((BYTE)(argb >> 8), GetGValue(background), alpha);
            row[x * 3 + 2] = Over((BYTE)(argb >> 16), GetRValue(background), alpha);
        }
    }
    ::GlobalUnlock(block);
    return block;
}

// The object: OLE's default handler without a server, its cache holding the bitmap.
IOleObject* PictureObject(HGLOBAL bitmap, IOleClientSite* site)
{
    IOleObject* object = NULL;
    if (FAILED(::OleCreateDefaultHandler(CLSID_NULL, NULL, IID_IOleObject,
                                         reinterpret_cast<void**>(&object))))
        return NULL;
    FORMATETC format = { CF_DIB, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = bitmap;
    IOleCache* cache = NULL;
    IDataObject* data = NULL;
    DWORD connection = 0;
    bool cached = SUCCEEDED(object->SetClientSite(site)) &&
                  SUCCEEDED(object->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache))) &&
                  SUCCEEDED(cache->Cache(&format, ADVF_PRIMEFIRST, &connection)) &&
                  SUCCEEDED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))) &&
                  SUCCEEDED(data->SetData(&format, &medium, TRUE));
    if (data != NULL)
        data->Release();
    if (cache != NULL)
        cache->Release();
    if (!cached) {
        ::GlobalFree(bitmap);
        object->Release();
        return NULL;
    }
    return object;
}

}  // namespace

bool InsertPictureObject(HWND hRichEdit, LONG cp, const PicturePixels& pixels, int cx, int cy,
                         COLORREF background)
{
    IRichEditOle* richEdit = NULL;
    if (!::SendMessageA(hRichEdit, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&richEdit)) ||
        richEdit == NULL)
        return false;
    IOleClientSite* site = NULL;
    HGLOBAL bitmap = PackedBitmap(pixels, background);
    IOleObject* object = NULL;
    if (bitmap != NULL && SUCCEEDED(richEdit->GetClientSite(&site)))
        object = PictureObject(bitmap, site);
    else if (bitmap != NULL)
        ::GlobalFree(bitmap);
    bool inserted = false;
    if (object != NULL) {
        REOBJECT place = {};
        place.cbStruct = sizeof(place);
        place.cp = REO_CP_SELECTION;
        object->GetUserClassID(&place.clsid);
        place.poleobj = object;
        place.polesite = site;
        place.dvaspect = DVASPECT_CONTENT;
        place.dwFlags = REO_STATIC;
        // The size in HIMETRIC (hundredths of a millimetre) at the screen's resolution.
        HDC screen = ::GetDC(NULL);
        place.sizel.cx = ::MulDiv(cx, 2540, ::GetDeviceCaps(screen, LOGPIXELSX));
        place.sizel.cy = ::MulDiv(cy, 2540, ::GetDeviceCaps(screen, LOGPIXELSY));
        ::ReleaseDC(NULL, screen);
        CHARRANGE at = { cp, cp };
        ::SendMessageA(hRichEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
        inserted = SUCCEEDED(richEdit->InsertObject(&place));
        object->Release();
    }
    if (site != NULL)
        site->Release();
    richEdit->Release();
    return inserted;
}

}  // namespace afxhtml
