// update: installs a downloaded update. It lives in <root>\update\, where the terminal has
// downloaded the new files (under the names of the update list, "update\..."), and:
//  1. ends at once when another updater of this installation runs (that one installs);
//  2. reads the downloaded list and the installed one; due are the files the downloaded list
//     names at a higher version or anew (the ones the terminal downloaded);
//  3. waits for the terminal that started it, and for any program it would replace or any
//     terminal of this installation (in "bin" or at the root), to end, telling the user in a
//     small window meanwhile;
//  4. replaces every due file from the download folder, each through a temporary name beside
//     the target, so a failure leaves the old file in place;
//  5. makes the downloaded list the installed one once every due file is in place (files at
//     an unchanged version count as installed);
//  6. when anything failed, leaves the terminal a report of what and why: the terminal it
//     starts next tells the user once and runs the version in place without updating again
//     (a report an earlier run left goes once everything is installed);
//  7. starts the terminal again, unless one of this installation already runs.
// The downloaded list is the terminal's "%TEMP%\TolvanUpdate.ini". Names that would leave the
// root are refused.
#include "RunningPrograms.h"
#include "UpdateCheck.h"
#include "UpdateInstall.h"
#include "WaitWindow.h"

#include <stdio.h>

#include <string>
#include <vector>

namespace {

const char kTerminalProgram[] = "Tolvan.exe";

std::string ModuleFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\'));
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CreateParentFolders(const std::string& path)
{
    for (size_t i = 3; i < path.size(); ++i)
        if (path[i] == '\\')
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
}

// A target that cannot be replaced reads as "access denied" also when another program holds
// it open; an open for writing tells the two apart.
DWORD WhyNotReplaced(const std::string& target, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED)
        return error;
    HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
    {
        CloseHandle(file);
        return error;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

// Copies source beside target under a temporary name, then moves it over target. The system
// error of the failed step; 0 when the file is in place.
DWORD Install(const std::string& source, const std::string& target)
{
    const std::string temporary = target + ".new";
    CreateParentFolders(target);
    if (!CopyFileA(source.c_str(), temporary.c_str(), FALSE))
        return GetLastError();
    if (!MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        const DWORD error = WhyNotReplaced(target, GetLastError());
        DeleteFileA(temporary.c_str());
        return error;
    }
    return 0;
}

// "update\bin\Tolvan.exe" was downloaded to <root>\update\bin\Tolvan.exe and belongs in
// <root>\bin\Tolvan.exe. False for a name the terminal would not have downloaded.
bool InstalledPlace(const CString& entry, const std::string& root, std::string& source, std::string& target)
{
    CString name;
    UpdateVersion version = 0;
    SplitUpdateEntry(entry, name, version);
    if (!IsSafeUpdateName(name))
        return false;
    source = root + "\\" + (LPCSTR)name;
    target = root + "\\" + (LPCSTR)InstalledFileName(name);
    return true;
}

// The name of an entry as the user knows the file: where it belongs below the root.
CString ShownName(const CString& entry)
{
    CString name;
    UpdateVersion version = 0;
    SplitUpdateEntry(entry, name, version);
    return InstalledFileName(name);
}

// Where a terminal of this installation may stand: in "bin" (the root is the program folder
// without "\bin") or at the root itself, and wherever the one that started us stands.
std::vector<std::string> TerminalPlaces(const std::string& root, const std::string& startingTerminal)
{
    std::vector<std::string> places{root + "\\bin\\" + kTerminalProgram, root + "\\" + kTerminalProgram};
    if (!startingTerminal.empty())
        places.insert(places.begin(), startingTerminal);
    return places;
}

// What must not run while the files are replaced: every program file that will be replaced,
// and the terminals, which hold the libraries beside them.
std::vector<std::string> ProgramsInTheWay(const std::vector<CString>& due, const std::string& root,
                                          const std::vector<std::string>& terminals)
{
    std::vector<std::string> paths = terminals;
    for (const CString& entry : due)
    {
        std::string source, target;
        if (InstalledPlace(entry, root, source, target))
            paths.push_back(target);
    }
    return paths;
}

bool StartTerminal(const std::string& program)
{
    std::string commandLine = "\"" + program + "\"";
    const std::string folder = program.substr(0, program.rfind('\\'));
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// One terminal: a user may have started one after the wait. Otherwise the one that started
// us, or the one the installation has.
void StartOneTerminal(const std::vector<std::string>& places)
{
    std::vector<HANDLE> running = OpenProcessesRunning(places);
    const bool anyRuns = !running.empty();
    for (HANDLE terminal : running)
        CloseHandle(terminal);
    if (anyRuns)
        return;
    for (const std::string& place : places)
        if (FileExists(place))
        {
            StartTerminal(place);
            return;
        }
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, read);
    const bool complete = ferror(file) == 0;
    fclose(file);
    return complete;
}

// Writes the adopted list beside the installed one, then moves it over it. The system error
// of the failed step; 0 when the list is adopted.
DWORD AdoptList(const std::string& bytes, const std::string& installedList)
{
    const std::string temporary = installedList + ".new";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return GetLastError();
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    DWORD error = fclose(file) != 0 || !written ? ERROR_WRITE_FAULT : 0;
    if (error == 0 &&
        !MoveFileExA(temporary.c_str(), installedList.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = WhyNotReplaced(installedList, GetLastError());
    if (error != 0)
        DeleteFileA(temporary.c_str());
    return error;
}

// Installs every due entry; what could not be installed, in order.
std::vector<FailedInstall> InstallDue(const std::vector<CString>& due, const std::string& root)
{
    std::vector<FailedInstall> failures;
    for (const CString& entry : due)
    {
        std::string source, target;
        const DWORD error = InstalledPlace(entry, root, source, target) ? Install(source, target) : ERROR_INVALID_NAME;
        if (error != 0)
            failures.push_back(FailedInstall{ShownName(entry), error});
    }
    return failures;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // First of all, while the terminal that started us surely still runs.
    HANDLE startingTerminal = OpenStartingTerminal();
    const std::string startingProgram = startingTerminal != NULL ? ProgramPathOf(startingTerminal) : std::string();

    const std::string updateFolder = ModuleFolder();
    const std::string root = updateFolder.substr(0, updateFolder.rfind('\\'));

    // Two updaters would race over the same temporary files and each start a terminal.
    HANDLE lock = CreateMutexA(nullptr, FALSE, UpdaterLockName(root.c_str()));
    if (lock == NULL || GetLastError() == ERROR_ALREADY_EXISTS)
    {
        if (lock != NULL)
            CloseHandle(lock);
        if (startingTerminal != NULL)
            CloseHandle(startingTerminal);
        return UPDATER_ANOTHER_RUNS;
    }

    const std::string installedList = updateFolder + "\\UpdateList.ini";
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    const std::string downloadedList = std::string(temp) + "TolvanUpdate.ini";

    // The terminal downloads the list again at each start: keep what this update was made of.
    std::string listBytes;
    std::vector<CString> installed, published;
    const bool listRead = ReadWholeFile(downloadedList, listBytes) && ReadUpdateList(downloadedList.c_str(), published);
    const DWORD listError = listRead ? 0 : GetLastError();
    ReadUpdateList(installedList.c_str(), installed);
    const std::vector<CString> due = SelectDueUpdateEntries(installed, published);

    const std::vector<std::string> terminals = TerminalPlaces(root, startingProgram);
    const std::vector<std::string> inTheWay = ProgramsInTheWay(due, root, terminals);
    WaitWhileProgramsRun(startingTerminal, [&inTheWay] { return OpenProcessesRunning(inTheWay); });

    std::vector<FailedInstall> failures;
    if (!listRead)
        failures.push_back(FailedInstall{"TolvanUpdate.ini", listError != 0 ? listError : ERROR_FILE_NOT_FOUND});
    const std::vector<FailedInstall> notInstalled = InstallDue(due, root);
    failures.insert(failures.end(), notInstalled.begin(), notInstalled.end());
    if (failures.empty())
    {
        const DWORD adoptError = AdoptList(listBytes, installedList);
        if (adoptError != 0)
            failures.push_back(FailedInstall{"update\\UpdateList.ini", adoptError});
    }
    const CString report = InstallFailurePath(downloadedList.c_str());
    CString earlierReason;
    if (!failures.empty())
        LeaveInstallFailure(report, root.c_str(), DescribeInstallFailure(failures));
    else
        TakeInstallFailure(report, root.c_str(), earlierReason);  // that failure is mended now

    // The terminal started next looks for a running updater: this one is done.
    CloseHandle(lock);
    StartOneTerminal(terminals);
    return failures.empty() ? UPDATER_INSTALLED : UPDATER_FAILED;
}
