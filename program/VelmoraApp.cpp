#include "VelmoraApp.h"
#include "CrashHandler.h"
#include "MessageFilter.h"
#include "ServerClock.h"
#include "VelmoraDlg.h"

#include <afxsock.h>

BEGIN_MESSAGE_MAP(CVelmoraApp, CWinApp)
END_MESSAGE_MAP()

CVelmoraApp::CVelmoraApp()
{
    // The clock and its lock exist before any thread can ask for the time.
    GetServerClock();
}

CVelmoraApp::~CVelmoraApp()
{
}

CVelmoraApp theApp;

BOOL CVelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    if (m_pMessageFilter != nullptr && m_pMessageFilter->PreTranslate(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CVelmoraApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    // Without sockets nothing of the terminal works; end quietly.
    if (!AfxSocketInit())
        return FALSE;

    AfxInitRichEdit();
    AfxEnableControlContainer();

    SetRegistryKey("Tolvan");

    GetServerClock().ResetToLocalClock();

    const CDirectorySet dirs = CDirectorySet::FromRunningProgram();

    g_crashHandler.SetProcessExceptionHandlers();
    g_crashHandler.SetThreadExceptionHandlers();

    CVelmoraDlg dlg(dirs, m_pMessageFilter);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    dlg.TellWhatTheEndCouldNotStore();

    // The main window's modal loop is the program's only message loop: once it ends,
    // the process ends.
    return FALSE;
}
