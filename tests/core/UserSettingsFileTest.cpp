// "usrcfg.ini": the three lines, what is taken from a text that holds more or less, and setting
// a damaged file aside.
#include "FileCrypt.h"
#include "UserSettingsFile.h"

#include <gtest/gtest.h>
#include <testsupport/TestFiles.h>

#include <string>

namespace {

class UserSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        m_path.Format("%susrcfg-%lu-%lu.ini", base, GetCurrentProcessId(), GetTickCount());
    }
    void TearDown() override
    {
        DeleteFileA(m_path);
        DeleteFileA(m_path + ".damaged");
    }

    bool Exists(const CString& path) const { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    std::string ReadBytes() const { return tolvan::test::ReadFileBytes(m_path); }
    void WriteBytes(const std::string& bytes) { ASSERT_TRUE(tolvan::test::WriteFileBytes(m_path, bytes)); }

    CString m_path;
};

TEST_F(UserSettingsFileTest, ThreeLinesRoundTrip)
{
    UserSettings written;
    written.strUserName = "张三";
    written.nServeListIndexAnalog = 0;
    written.nServeListIndexTrue = 2;
    ASSERT_TRUE(SaveUserSettings(m_path, written));
    CString text;
    ASSERT_TRUE(CFileCrypt().DecryptFileToString(m_path, text));
    EXPECT_EQ(CString("用户名:张三\nserveListIndexAnalog:0\nserveListIndexTrue:2\n"), text);

    UserSettings read;
    ASSERT_TRUE(LoadUserSettings(m_path, read));
    EXPECT_EQ(written.strUserName, read.strUserName);
    EXPECT_EQ(0, read.nServeListIndexAnalog);
    EXPECT_EQ(2, read.nServeListIndexTrue);
}

// The digest tells a damaged file; its text is taken line by line, and what is not of the three
// keys, or not a value they can hold, is passed over without losing the rest.
TEST_F(UserSettingsFileTest, WhatALineCannotGiveIsIgnoredAndTheRestIsTaken)
{
    const struct { const char* text; const char* name; int analog; int real; } cases[] = {
        {"用户名:li\nserveListIndexAnalog:-1\nserveListIndexTrue:9999\n", "li", -1, 9999},
        {"serveListIndexTrue:3\n用户名:\nserveListIndexAnalog:0", "", 0, 3},  // any order, last "\n" optional
        {"", "old", 7, 8},                                                       // nothing remembered yet
        {"用户名:a\nserveListIndexAnalog:1\nserveListIndexTrue:2\nextra:1\n", "a", 1, 2},   // another key
        {"用户名:a\nserveListIndexAnalog:1\n", "a", 1, 8},
        {"用户名:a\nserveListIndex\xB7\xA2nalog:1\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\nserveListIndexAnalog 1\nserveListIndexTrue:2\n", "a", 7, 2},           // no ":"
        {"用户名:a\n\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\x01" "b\nserveListIndexAnalog:1\nserveListIndexTrue:2\n", "old", 1, 2},  // control character
        {"用户名:a\xD6\nserveListIndexAnalog:1\nserveListIndexTrue:2\n", "old", 1, 2},      // lead byte without trail
        {"用户名:a\nserveListIndexAnalog:10000\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\nserveListIndexAnalog:-2\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\nserveListIndexAnalog:\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\nserveListIndexAnalog:1x\nserveListIndexTrue:2\n", "a", 7, 2},
        {"用户名:a\nserveListIndexAnalog:4294967297\nserveListIndexTrue:2\n", "a", 7, 2},    // no wrap to 1
        {"serveListIndexTrue:1\nserveListIndexTrue:2\n用户名:a\n", "a", 7, 2},             // the later line counts
        {"用户名:12345678901234567890123456789012345678901234567890123456789012345\n"
         "serveListIndexAnalog:1\nserveListIndexTrue:2\n", "old", 1, 2},                     // a name of 65 bytes
    };
    for (const auto& c : cases)
    {
        UserSettings settings;
        settings.strUserName = "old";
        settings.nServeListIndexAnalog = 7;
        settings.nServeListIndexTrue = 8;
        ReadUserSettingsText(c.text, settings);
        EXPECT_EQ(CString(c.name), settings.strUserName) << c.text;
        EXPECT_EQ(c.analog, settings.nServeListIndexAnalog) << c.text;
        EXPECT_EQ(c.real, settings.nServeListIndexTrue) << c.text;
    }
}

// A file that decrypts and matches its digest is sound, whatever else its text holds: the user
// is remembered and the file stays where it is.
TEST_F(UserSettingsFileTest, AFileWithLinesOfOtherKindsStillRemembersTheUser)
{
    ASSERT_TRUE(CFileCrypt().EncryptStringToFile("用户名:user01\nserveListIndexAnalog:1\nserveListIndexTrue:0\n"
                                                 "lastServer:本地一\nno colon here\n",
                                                 m_path));
    UserSettings read;
    CString report;
    EXPECT_TRUE(LoadUserSettings(m_path, read, &report));
    EXPECT_EQ(CString("user01"), read.strUserName);
    EXPECT_EQ(1, read.nServeListIndexAnalog);
    EXPECT_EQ(0, read.nServeListIndexTrue);
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_TRUE(Exists(m_path));
    EXPECT_FALSE(Exists(m_path + ".damaged"));
}

TEST_F(UserSettingsFileTest, DamagedFileIsSetAsideAndEveryBitFlipIsCaught)
{
    UserSettings sound;
    sound.strUserName = "user01";
    sound.nServeListIndexAnalog = 1;
    sound.nServeListIndexTrue = 0;
    ASSERT_TRUE(SaveUserSettings(m_path, sound));
    const std::string bytes = ReadBytes();

    int caught = 0;
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit)
    {
        std::string flipped = bytes;
        flipped[bit / 8] ^= char(1 << (bit % 8));
        WriteBytes(flipped);
        UserSettings read;
        CString report;
        const bool loaded = LoadUserSettings(m_path, read, &report) != FALSE;
        if (!loaded && read.strUserName.IsEmpty() && read.nServeListIndexTrue == -1 && !Exists(m_path)
            && Exists(m_path + ".damaged") && report == m_path + " is damaged; kept as " + m_path + ".damaged")
            ++caught;
        DeleteFileA(m_path + ".damaged");
    }
    EXPECT_EQ(int(bytes.size() * 8), caught);

    // A missing file is no damage: nothing is reported.
    DeleteFileA(m_path);
    UserSettings read;
    CString report;
    EXPECT_FALSE(LoadUserSettings(m_path, read, &report));
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_FALSE(Exists(m_path + ".damaged"));
}

} // namespace
