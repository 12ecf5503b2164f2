// The update check before login: compares the local update list with the published one,
// downloads what is new or newer, and starts the updater. A start that follows a failed install
// tells the user why and checks nothing, and a start while an updater waits starts no second one.
#pragma once
#include <afx.h>
#include <functional>
#include <utility>
#include <vector>

class ILogin;

// Versions of the lists and their files, read like atoi but in 64 bits.
typedef long long UpdateVersion;

// The number after the first "=" of the first line holding "Version"; 0 when the file cannot
// be opened or has no such line. The file is only read: a list the user may not write is
// still the installed version, not version 0.
UpdateVersion ReadVersionFromFile(const CString& path);
// An entry "name=version" split at its first "="; without one the version is 0.
void SplitUpdateEntry(const CString& entry, CString& name, UpdateVersion& version);
// Appends every line holding "update\" and not "updatelist.ini" (both compared in lower
// case, byte by byte), in file order. Lines end at a line feed; the file is read as bytes,
// whatever it holds. False when the file cannot be opened or is larger than any list.
bool ReadUpdateList(const CString& path, std::vector<CString>& entries);

// A file name from a downloaded list is one the updater can install: it starts with "update\"
// (any case) and names a file below it, stays below the root and names a plain file: no "..",
// no drive or stream ":", no device name ("CON", "NUL", "COM1", "aux.dll" ...) in any part,
// no part ending in "." or a blank, no control or wildcard characters.
bool IsSafeUpdateName(const CString& name);

typedef std::function<bool(const CString& address, const CString& target)> UpdateDownloader;

// Downloads each remote entry that is missing locally (names compared ignoring case) or has a
// higher version, from [Config] Url of listPath + the name with "/" for "\", to rootDir + "\" +
// the name. False at the first failed download or refused name; earlier downloads stay.
bool CompareUpdateLists(const CString& listPath, const std::vector<CString>& local,
                        const std::vector<CString>& remote, const CString& rootDir,
                        const UpdateDownloader& download);

// Starts the updater; its process handle (the check closes it), or NULL when it could not be
// started.
typedef std::function<HANDLE(const CString& commandLine)> UpdaterLauncher;
// Shows the user a text once, without waiting for the user to read it.
typedef std::function<void(const CString& text)> UpdateNotice;

// The updater as the terminal starts it: the command line alone, no window, not awaited. Its
// process handle, or NULL with the system's error left for GetLastError.
HANDLE StartUpdaterProcess(const CString& commandLine);

struct UpdateCheckContext
{
    // What the check does outside itself: every one is needed, so none can be left out.
    // `windowGone` is set when the login window has gone.
    UpdateCheckContext(UpdateDownloader downloader, UpdaterLauncher launcher, UpdateNotice notice, HANDLE windowGone)
        : download(std::move(downloader)), launchUpdater(std::move(launcher)), showNotice(std::move(notice)),
          stopEvent(windowGone)
    {
    }

    CString localListPath;     // <update dir>"UpdateList.ini"
    CString updateListUrl;     // [Update] UpdateListUrl of "Config.ini"
    CString downloadedListPath; // <temp dir>"TolvanUpdate.ini"
    CString rootDir;
    CString updaterCommandLine; // "\"<update dir>update.exe\""
    UpdateDownloader download;  // DownloadFile unless a test replaces it
    UpdaterLauncher launchUpdater;
    UpdateNotice showNotice;   // why the last install failed
    // Set when the login window has gone: no updater is started then, and the one started is
    // no longer watched.
    HANDLE stopEvent;
    DWORD launchPauseMs = 1000;
};

// The login window's status while an updater of this installation waits to install.
extern const char kUpdaterWaitingStatus[];

// Runs the check and reports it in the login window. Once the updater has started, the
// window stays disabled and the check watches the updater until the window goes (then true):
// an updater waits for this terminal to end, so one that ends first found another updater of
// the installation in its place (two terminals started together) or failed, and the window is
// given back with the reason.
bool RunUpdateCheck(ILogin& window, const UpdateCheckContext& context);
