#include "UserSettingsFile.h"

#include "DamagedFile.h"
#include "FileCrypt.h"

#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

const char kUserNameKey[] = "用户名";
const char kAnalogKey[] = "serveListIndexAnalog";
const char kTrueKey[] = "serveListIndexTrue";

// No control characters, and every byte of 0x81 to 0xFE followed by a GBK trail byte.
bool IsCleanGbkLine(const CString& line)
{
    const int length = line.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const unsigned char c = (unsigned char)line[i];
        if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xFF)
            return false;
        if (c >= 0x81)
        {
            if (i + 1 >= length)
                return false;
            const unsigned char trail = (unsigned char)line[++i];
            if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
                return false;
        }
    }
    return true;
}

bool ReadIndex(const CString& value, int& index)
{
    const int length = value.GetLength();
    const int first = length > 0 && value[0] == '-' ? 1 : 0;
    if (length == first || length - first > 4)
        return false;
    for (int i = first; i < length; ++i)
        if (value[i] < '0' || value[i] > '9')
            return false;
    const int number = atoi(value);
    if (number < -1 || number > USER_SETTINGS_MAX_INDEX)
        return false;
    index = number;
    return true;
}

// The lines between "\n" bytes. No GBK trail byte is 0x0A, so a broken double-byte character
// at a line's end cannot take the line break, and with it the next line, along.
std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    const char* start = text;
    const char* end = start + text.GetLength();
    while (start < end)
    {
        const char* feed = static_cast<const char*>(memchr(start, '\n', static_cast<size_t>(end - start)));
        const char* lineEnd = feed != nullptr ? feed : end;
        lines.emplace_back(start, static_cast<int>(lineEnd - start));
        start = lineEnd + 1;
    }
    return lines;
}

} // namespace

CString BuildUserSettingsText(const UserSettings& settings)
{
    CString text;
    text.Format("%s:%s\n%s:%d\n%s:%d\n", kUserNameKey, (LPCSTR)settings.strUserName, kAnalogKey,
                settings.nServeListIndexAnalog, kTrueKey, settings.nServeListIndexTrue);
    return text;
}

void ReadUserSettingsText(const CString& text, UserSettings& settings)
{
    for (const CString& line : SplitLines(text))
    {
        const int colon = line.Find(':');
        if (colon < 0)
            continue;
        const CString key = line.Left(colon);
        const CString value = line.Mid(colon + 1);
        if (key == kUserNameKey)
        {
            if (value.GetLength() <= USER_SETTINGS_MAX_NAME_BYTES && IsCleanGbkLine(value))
                settings.strUserName = value;
        }
        else if (key == kAnalogKey)
            ReadIndex(value, settings.nServeListIndexAnalog);
        else if (key == kTrueKey)
            ReadIndex(value, settings.nServeListIndexTrue);
    }
}

BOOL LoadUserSettings(LPCSTR path, UserSettings& settings, CString* pDamageReport)
{
    // Only a file that decrypts and matches its digest gets here; nothing in its text is damage.
    const auto take = [&settings](const CString& text) {
        ReadUserSettingsText(text, settings);
        return true;
    };
    return ReadCheckedEncryptedFile(path, take, pDamageReport) ? TRUE : FALSE;
}

BOOL SaveUserSettings(LPCSTR path, const UserSettings& settings)
{
    CFileCrypt crypt;
    return crypt.EncryptStringToFile(BuildUserSettingsText(settings), path) ? TRUE : FALSE;
}
