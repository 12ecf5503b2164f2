// The application object of the Tolvan program, above the main window it runs. It hands the
// main window the directory set and its filter slot when it makes it; nothing below the
// program refers to it.
#pragma once
#include <afxwin.h>
#include "DirectorySet.h"

class CMessageFilter;

class CVelmoraApp : public CWinApp
{
public:
    CVelmoraApp();
    ~CVelmoraApp();

    BOOL InitInstance() override;
    // The main window's program-wide filter sees every message first.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Set by the main window (which is given it) while its filter lives; null otherwise.
    CMessageFilter* m_pMessageFilter = nullptr;

private:
    int m_nReserved1;
    int m_nReserved2;

public:
    CDC m_dcDrag;          // copy of the main window's client area while the splitter moves
    CBitmap m_bmpDrag;     // the bitmap selected into m_dcDrag

    // The directory set (see CDirectorySet), as the main window is given it.
    CString m_strRootDir;
    CString m_strAppDir;
    CString m_strDataDir;
    CString m_strDbDir;
    CString m_strLogDir;
    CString m_strUpdateDir;
    CString m_strTempDir;
    CString m_strTestDir;
    CString m_strUsrDir;

private:
    CDirectorySet BuildDirectorySet();

    DECLARE_MESSAGE_MAP()
};

extern CVelmoraApp theApp;
