/*
 * Binds the shared names dialog to its own template and the PlanetNames setting.
 */
#include "app/planet_options_dlg.h"

CPlanetOptionsDlg::CPlanetOptionsDlg(CWnd* parent) : CNamesOptionsDlg(IDD, settings::PlanetNames, parent) {}

CPlanetOptionsDlg::~CPlanetOptionsDlg() = default;
