#include "app/app_data.h"

#include "app/main_frame.h"
#include "app/settings_table.h"

#include "platform/framework/win_app.h"

CAppData::CAppData() = default;

CAppData::~CAppData()
{
    // The receiver goes first: its destructor closes the port and tells the
    // program's windows that the GPS has ended. The position object only
    // keeps a reference to it and does not reach it when destroyed.
    m_gpsReceiver.reset();
    m_gpsPosition.reset();
    m_units.reset();
}

int CAppData::Init()
{
    m_productName = u"Pelmora";
    m_gpsReceiver = std::make_unique<CGpsReceiver>();
    m_gpsPosition = std::make_unique<CGpsPosition>(*m_gpsReceiver);
    m_units = std::make_unique<CUnits>(CUnits::kMetric);

    m_settings.GetString(settings::DataFolder.name, m_dataFolder, settings::DataFolder.default_value);
    const int length = m_dataFolder.GetLength();
    if (length > 0 && m_dataFolder[length - 1] == u'\\')
        m_dataFolder = m_dataFolder.Left(length - 1);
    m_settings.SetString(settings::DataFolder.name, m_dataFolder);
    return 1;
}

CTickGate* CAppData::GetTickGate() const { return m_mainFrame != nullptr ? &m_mainFrame->m_tickGate : nullptr; }

DWORD CAppData::GetTicks() const { return m_mainFrame != nullptr ? m_mainFrame->m_tickGate.count : 0; }

CConstellations* CAppData::GetConstellations() const
{
    return m_mainFrame != nullptr ? &m_mainFrame->m_constellations : nullptr;
}

CInfoPopup* CAppData::GetInfoPopup() const { return m_mainFrame != nullptr ? &m_mainFrame->m_infoPopup : nullptr; }

CWinApp* CAppData::GetApp() const { return AfxGetApp(); }

CAppData* GetAppData()
{
    static CAppData data;
    return &data;
}
