#include "UpdateInstall.h"

#include "Md5.h"
#include "PathText.h"
#include "UpdateCheck.h"

namespace {

const char kFailureSection[] = "InstallFailed";
const char kDownloadFolder[] = "update\\";
const int kDownloadFolderLength = 7;
// A reason is one line of a box; a longer one is no report this updater wrote.
const DWORD kMaxReasonBytes = 1024;

bool IsDue(const std::vector<CString>& installed, const CString& name, UpdateVersion version)
{
    for (const CString& entry : installed)
    {
        CString installedName;
        UpdateVersion installedVersion = 0;
        SplitUpdateEntry(entry, installedName, installedVersion);
        if (installedName.CompareNoCase(name) == 0)
            return version > installedVersion;
    }
    return true;
}

// The root as both programs compare it: without final backslashes (the terminal's root has
// none, one derived from a folder may).
CString PlainRoot(const CString& rootDir)
{
    CString root = rootDir;
    root.TrimRight('\\');
    return root;
}

const char* ErrorMeaning(DWORD error)
{
    switch (error)
    {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return "文件正被其他程序使用";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return "没有写入权限";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "下载的文件缺失";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "磁盘空间不足";
    case ERROR_INVALID_NAME:
        return "更新列表中的文件名无效";
    default:
        return nullptr;
    }
}

}  // namespace

std::vector<CString> SelectDueUpdateEntries(const std::vector<CString>& installed,
                                            const std::vector<CString>& published)
{
    std::vector<CString> due;
    for (const CString& entry : published)
    {
        CString name;
        UpdateVersion version = 0;
        SplitUpdateEntry(entry, name, version);
        if (IsDue(installed, name, version))
            due.push_back(entry);
    }
    return due;
}

CString InstalledFileName(const CString& entryName)
{
    const bool downloaded = entryName.GetLength() > kDownloadFolderLength &&
                            entryName.Left(kDownloadFolderLength).CompareNoCase(kDownloadFolder) == 0;
    return downloaded ? entryName.Mid(kDownloadFolderLength) : entryName;
}

CString UpdaterLockName(const CString& rootDir)
{
    // A digest keeps the name short and free of the backslashes a mutex name may not hold.
    CString root = PlainRoot(rootDir);
    root.MakeLower();
    return "TolvanUpdater-" + Md5Hex(root);
}

bool IsUpdaterRunning(const CString& rootDir)
{
    HANDLE lock = ::OpenMutexA(SYNCHRONIZE, FALSE, UpdaterLockName(rootDir));
    if (lock == NULL)
        return false;
    ::CloseHandle(lock);
    return true;
}

CString InstallFailurePath(const CString& downloadedListPath)
{
    // Only a root ("\", "C:\") keeps its backslash; a last byte 0x5C of any other folder may
    // be the trail byte of a double-byte character.
    const CString folder = DirectoryOf(downloadedListPath);
    const bool isRoot = folder == "\\" || (folder.GetLength() == 3 && folder[1] == ':');
    return folder + (isRoot ? "" : "\\") + "TolvanUpdateFailed.ini";
}

CString DescribeInstallFailure(const std::vector<FailedInstall>& failures)
{
    if (failures.empty())
        return CString();
    const FailedInstall& first = failures.front();
    CString text = first.name;
    if (failures.size() > 1)
        text.AppendFormat(" 等 %u 个文件", static_cast<unsigned>(failures.size()));
    else
        text += " ";
    const char* meaning = ErrorMeaning(first.error);
    if (meaning != nullptr)
        text.AppendFormat("无法安装（%s）", meaning);
    else
        text.AppendFormat("无法安装（错误代码 %lu）", static_cast<unsigned long>(first.error));
    return text;
}

bool LeaveInstallFailure(const CString& path, const CString& rootDir, const CString& reason)
{
    ::DeleteFileA(path);
    return ::WritePrivateProfileStringA(kFailureSection, "Root", PlainRoot(rootDir), path) != FALSE &&
           ::WritePrivateProfileStringA(kFailureSection, "Reason", reason, path) != FALSE;
}

bool TakeInstallFailure(const CString& path, const CString& rootDir, CString& reason)
{
    char root[MAX_PATH * 2] = {0};
    ::GetPrivateProfileStringA(kFailureSection, "Root", "", root, sizeof(root), path);
    if (root[0] == '\0' || PlainRoot(root).CompareNoCase(PlainRoot(rootDir)) != 0)
        return false;
    char text[kMaxReasonBytes] = {0};
    ::GetPrivateProfileStringA(kFailureSection, "Reason", "", text, sizeof(text), path);
    ::DeleteFileA(path);
    reason = text;
    return true;
}
