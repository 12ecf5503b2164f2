// The application object of the Tolvan program, above the main window it runs. It hands the
// main window the directory set of the running program and its filter slot when it makes it;
// nothing below the program refers to it.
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

    DECLARE_MESSAGE_MAP()
};

extern CVelmoraApp theApp;
