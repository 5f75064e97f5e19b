/*
 * Ties the plain About box to its dialog resource, IDD.
 */
#include "app/about_dlg.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAboutDlg::~CAboutDlg() = default;
