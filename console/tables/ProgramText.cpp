#include "ProgramText.h"

#include <stdexcept>

namespace {

bool IsStrayByteCharacter(wchar_t character)
{
    return character >= kStrayByteBase + 0x80 && character <= kStrayByteBase + 0xFF;
}

// Appends the characters of `bytes` when the code page reads them as characters that it
// writes back as the very same bytes; false, appending nothing, otherwise.
bool AppendExactCharacters(UINT codePage, const char* bytes, size_t count, std::wstring& wide)
{
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, (int)count, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring characters((size_t)length, L'\0');
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, (int)count, &characters[0], length) != length)
        return false;
    const int back = WideCharToMultiByte(codePage, 0, characters.data(), length, nullptr, 0, nullptr, nullptr);
    if (back != (int)count)
        return false;
    std::string again((size_t)back, '\0');
    WideCharToMultiByte(codePage, 0, characters.data(), length, &again[0], back, nullptr, nullptr);
    if (again.compare(0, count, bytes, count) != 0)
        return false;
    wide += characters;
    return true;
}

}  // namespace

std::wstring ProgramTextToWide(const char* text, size_t length, UINT codePage)
{
    const UINT page = codePage == CP_ACP ? GetACP() : codePage;
    std::wstring wide;
    if (length == 0 || AppendExactCharacters(page, text, length, wide))
        return wide;
    for (size_t i = 0; i < length;) {
        const BYTE byte = (BYTE)text[i];
        if (byte < 0x80) {
            wide += (wchar_t)byte;
            ++i;
            continue;
        }
        const size_t size = i + 1 < length && IsDBCSLeadByteEx(page, byte) ? 2 : 1;
        if (AppendExactCharacters(page, text + i, size, wide)) {
            i += size;
            continue;
        }
        wide += (wchar_t)(kStrayByteBase + byte);
        ++i;
    }
    return wide;
}

std::string WideToProgramText(const wchar_t* text, size_t length, UINT codePage)
{
    const UINT page = codePage == CP_ACP ? GetACP() : codePage;
    std::string bytes;
    size_t runStart = 0;
    const auto convertRun = [&](size_t end) {
        if (end == runStart)
            return;
        const int count = (int)(end - runStart);
        const int size = WideCharToMultiByte(page, 0, text + runStart, count, nullptr, 0, nullptr, nullptr);
        if (size <= 0)
            throw std::runtime_error("Error in conversion.");
        const size_t at = bytes.size();
        bytes.resize(at + (size_t)size);
        if (WideCharToMultiByte(page, 0, text + runStart, count, &bytes[at], size, nullptr, nullptr) != size)
            throw std::runtime_error("La falla!");
    };
    for (size_t i = 0; i < length; ++i) {
        if (!IsStrayByteCharacter(text[i]))
            continue;
        convertRun(i);
        bytes += (char)(BYTE)(text[i] - kStrayByteBase);
        runStart = i + 1;
    }
    convertRun(length);
    return bytes;
}
