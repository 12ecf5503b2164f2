// What the updater installs, and what it and the terminal hand each other: the lock of a running
// updater and the report of a failed install.
#include "UpdateInstall.h"

#include <gtest/gtest.h>

#include <stdio.h>

namespace {

TEST(UpdateInstallTest, NewAndNewerEntriesAreDueUnchangedAndOlderOnesAreInstalled)
{
    const std::vector<CString> installed = {"update\\bin\\Same.dll=3", "UPDATE\\bin\\Tolvan.exe=2",
                                            "update\\bin\\Old.dll=5"};
    const std::vector<CString> published = {"update\\bin\\same.dll=3", "update\\bin\\tolvan.exe=3",
                                            "update\\bin\\Old.dll=4", "update\\bin\\New.dll=1"};
    EXPECT_EQ((std::vector<CString>{"update\\bin\\tolvan.exe=3", "update\\bin\\New.dll=1"}),
              SelectDueUpdateEntries(installed, published));
    EXPECT_EQ(published, SelectDueUpdateEntries({}, published)) << "nothing installed: everything is due";
}

// The terminal downloads by 64-bit versions; an updater that read them in 32 bits (wrapped or
// cut at 2^31 - 1) would skip what was downloaded and still adopt the list.
TEST(UpdateInstallTest, VersionsPast2To31AreComparedAsTheTerminalComparesThem)
{
    const struct { const char* installed; const char* published; bool due; } cases[] = {
        {"update\\a.dll=2147483647", "update\\a.dll=4294967296", true},
        {"update\\a.dll=2147483647", "update\\a.dll=2147483648", true},
        {"update\\a.dll=4294967297", "update\\a.dll=4294967296", false},
        {"update\\a.dll=4294967296", "update\\a.dll=4294967296", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.due, SelectDueUpdateEntries({c.installed}, {c.published}).size() == 1u)
            << c.installed << " then " << c.published;
}

TEST(UpdateInstallTest, OneLockPerInstallationWhateverTheRootIsWrittenLike)
{
    EXPECT_EQ(UpdaterLockName("C:\\Trade"), UpdaterLockName("c:\\TRADE\\"));
    EXPECT_NE(UpdaterLockName("C:\\Trade"), UpdaterLockName("C:\\Trade2"));
    EXPECT_EQ(-1, UpdaterLockName("C:\\Trade").Find('\\')) << "a mutex name holds no backslash";

    const CString root = "C:\\Tolvan证券\\lock-test";
    EXPECT_FALSE(IsUpdaterRunning(root));
    HANDLE lock = ::CreateMutexA(NULL, FALSE, UpdaterLockName(root));
    ASSERT_NE(HANDLE(NULL), lock);
    EXPECT_TRUE(IsUpdaterRunning(root + "\\"));
    ::CloseHandle(lock);
    EXPECT_FALSE(IsUpdaterRunning(root));
}

TEST(UpdateInstallTest, TheReasonNamesTheFirstFileAndWhatItsErrorMeans)
{
    const struct { std::vector<FailedInstall> failures; const char* reason; } cases[] = {
        {{{"bin\\a.dll", ERROR_SHARING_VIOLATION}}, "bin\\a.dll 无法安装（文件正被其他程序使用）"},
        {{{"bin\\a.dll", ERROR_ACCESS_DENIED}, {"bin\\b.dll", ERROR_SHARING_VIOLATION}},
         "bin\\a.dll 等 2 个文件无法安装（没有写入权限）"},
        {{{"bin\\a.dll", ERROR_FILE_NOT_FOUND}}, "bin\\a.dll 无法安装（下载的文件缺失）"},
        {{{"bin\\a.dll", ERROR_DISK_FULL}}, "bin\\a.dll 无法安装（磁盘空间不足）"},
        {{{"..\\x.dll", ERROR_INVALID_NAME}}, "..\\x.dll 无法安装（更新列表中的文件名无效）"},
        {{{"bin\\a.dll", ERROR_CRC}}, "bin\\a.dll 无法安装（错误代码 23）"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.reason), DescribeInstallFailure(c.failures));
}

TEST(UpdateInstallTest, AFailureReportIsTakenOnceAndOnlyByItsInstallation)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    CString downloaded;
    downloaded.Format("%supdate-report-%lu\\TolvanUpdate.ini", temp, ::GetCurrentProcessId());
    ::CreateDirectoryA(downloaded.Left(downloaded.ReverseFind('\\')), NULL);
    const CString report = InstallFailurePath(downloaded);
    EXPECT_EQ(downloaded.Left(downloaded.ReverseFind('\\') + 1) + "TolvanUpdateFailed.ini", report);

    CString reason;
    EXPECT_FALSE(TakeInstallFailure(report, "C:\\Trade", reason)) << "no report";
    ASSERT_TRUE(LeaveInstallFailure(report, "C:\\Trade\\", "bin\\a.dll 无法安装（没有写入权限）"));
    EXPECT_FALSE(TakeInstallFailure(report, "C:\\Trade2", reason)) << "another installation's";
    EXPECT_TRUE(TakeInstallFailure(report, "c:\\trade", reason));
    EXPECT_EQ(CString("bin\\a.dll 无法安装（没有写入权限）"), reason);
    EXPECT_FALSE(TakeInstallFailure(report, "C:\\Trade", reason)) << "taken twice";
    ::RemoveDirectoryA(downloaded.Left(downloaded.ReverseFind('\\')));
}

}  // namespace
