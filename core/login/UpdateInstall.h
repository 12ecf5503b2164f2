// What the terminal and the updater ("update.exe") agree on, since both link this: which
// published entries the updater installs, the lock that lets one updater run per installation,
// and the report of an install that failed, which the terminal started next shows once and
// then lets the user log in on the version in place instead of updating again.
#pragma once
#include <afx.h>
#include <vector>

// The published entries ("name=version") that are due: their name (compared ignoring case) is
// missing from the installed list or has a lower version there, versions read as the terminal
// reads them (UpdateVersion). An entry at the same or a lower version is installed already: the
// terminal never downloaded it, so it has no source.
std::vector<CString> SelectDueUpdateEntries(const std::vector<CString>& installed,
                                            const std::vector<CString>& published);

// Where an entry's file belongs below the root: its name without the leading "update\" it was
// downloaded under ("update\bin\a.dll" goes to "bin\a.dll"); a name without it stays as it is.
CString InstalledFileName(const CString& entryName);

// The mutex an updater holds while it runs for the installation at rootDir (the root compared
// ignoring case and a final backslash).
CString UpdaterLockName(const CString& rootDir);
// An updater of the installation at rootDir runs now.
bool IsUpdaterRunning(const CString& rootDir);

// How an updater ends: every file installed; something failed (reported); at once, because
// another updater of the installation holds the lock (that one installs).
enum UpdaterExitCode
{
    UPDATER_INSTALLED = 0,
    UPDATER_FAILED = 1,
    UPDATER_ANOTHER_RUNS = 2,
};

// Where an updater leaves the report of a failed install: "TolvanUpdateFailed.ini" beside the
// downloaded list ("%TEMP%\TolvanUpdate.ini"), which both programs know.
CString InstallFailurePath(const CString& downloadedListPath);

// One file the updater could not put in place: its name below the root and the system error.
// A name the updater refuses has ERROR_INVALID_NAME.
struct FailedInstall
{
    CString name;
    DWORD error;
};

// The reason of a failed install for the user, one line: the first file, how many more, and
// what its error means ("bin\a.dll 等 2 个文件无法安装（文件正被其他程序使用）").
CString DescribeInstallFailure(const std::vector<FailedInstall>& failures);

// Writes the report for the installation at rootDir, replacing an earlier one.
bool LeaveInstallFailure(const CString& path, const CString& rootDir, const CString& reason);
// The reason of the report at path when it is for the installation at rootDir; the report is
// then removed, so that it is told once. False when there is none for this installation (a
// report of another installation stays for it).
bool TakeInstallFailure(const CString& path, const CString& rootDir, CString& reason);
