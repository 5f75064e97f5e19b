/*
 * Binds the shared names dialog to its own template and setting.
 */
#include "app/constellation_options_dlg.h"

CConstellationOptionsDlg::CConstellationOptionsDlg(CWnd* parent)
    : CNamesOptionsDlg(IDD, settings::ConstellationNames, parent)
{}

CConstellationOptionsDlg::~CConstellationOptionsDlg() = default;
