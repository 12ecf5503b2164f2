// "usrcfg.ini" in the user directory: the last user name and the remembered positions of the
// chosen server in the simulated and the real server list, in the encrypted-file format
// (CFileCrypt). Its plain text is three lines, each ended by "\n":
//   "用户名:" and the user name, "serveListIndexAnalog:%d", "serveListIndexTrue:%d".
#pragma once
#include <afx.h>

struct UserSettings
{
    CString strUserName;
    int nServeListIndexAnalog = -1;   // -1: none chosen yet
    int nServeListIndexTrue = -1;
};

// What a remembered value may be; a value outside these is not taken.
enum
{
    USER_SETTINGS_MAX_NAME_BYTES = 64,
    USER_SETTINGS_MAX_INDEX = 9999,
};

CString BuildUserSettingsText(const UserSettings& settings);

// Takes from the lines "key:value" (the key left of the first ":") what it knows: "用户名" the
// user name (at most 64 bytes, without control characters or broken double-byte characters),
// "serveListIndexAnalog" and "serveListIndexTrue" the indexes (decimal, -1 to 9999); a later
// line of a key replaces an earlier one. Lines of other keys, lines without ":" and values it
// cannot use are ignored: the file's digest already tells a damaged file from a sound one, and
// a file a later version writes with more in it still gives the user name.
void ReadUserSettingsText(const CString& text, UserSettings& settings);

// Reads the file into settings. FALSE with settings unchanged when it is missing or cannot be
// read, and when it is damaged (it does not decrypt, or its text does not match its digest):
// a damaged file is also renamed out of the way (SetDamagedFileAside) and, with
// pDamageReport, described there.
BOOL LoadUserSettings(LPCSTR path, UserSettings& settings, CString* pDamageReport = nullptr);

// Writes the three lines, replacing the file. FALSE when it could not be written.
BOOL SaveUserSettings(LPCSTR path, const UserSettings& settings);
