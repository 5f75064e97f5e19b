// The planetarium's one data object: what every part of the sky model, the
// GPS and the application reaches through GetAppData(): the settings key,
// the units formatter, the GPS receiver and position, the product name, the
// data folder and the main frame.
#pragma once

#include "app/scaled_reg_settings.h"
#include "app/units.h"

#include "gps/gps_position.h"
#include "gps/gps_receiver.h"

#include "platform/framework/cstring.h"

#include <memory>

class CDrawTools;
class CMainFrame;
class CModalHost;
class CSkyObjects;
class CSkyProjection;
class CTickGate;
class CInfoPopup;
class CConstellations;
class CWinApp;

class CAppData {
public:
    // An empty settings key object with its scale, no objects, empty texts.
    CAppData();
    virtual ~CAppData();
    CAppData(const CAppData&) = delete;
    CAppData& operator=(const CAppData&) = delete;

    // Names the product, creates the GPS receiver, the GPS position over it
    // and the metric units, and reads the data folder "files" (one trailing
    // backslash removed), which is always written back. Returns 1.
    int Init();

    // The main frame is not owned; null until it exists.
    void SetMainFrame(CMainFrame* frame) { m_mainFrame = frame; }
    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    // The main frame's busy flag that CModalGuard sets (the main frame
    // registers itself here with SetMainFrame); null until it exists.
    void SetModalHost(CModalHost* host) { m_modalHost = host; }
    CModalHost* GetModalHost() const { return m_modalHost; }

    CUnits* GetUnits() const { return m_units.get(); }

    // The main frame's sky view members, registered by the main frame when
    // it makes them; null until then. Not owned.
    void SetSkyView(CSkyProjection* projection, CDrawTools* drawTools, CSkyObjects* skyObjects)
    {
        m_projection = projection;
        m_drawTools = drawTools;
        m_skyObjects = skyObjects;
    }
    CSkyProjection* GetProjection() const { return m_projection; }
    CDrawTools* GetDrawTools() const { return m_drawTools; }
    CSkyObjects* GetSkyObjects() const { return m_skyObjects; }
    // The main frame's tick gate and its count; null and 0 while there is
    // no main frame.
    CTickGate* GetTickGate() const;
    DWORD GetTicks() const;
    // The main frame's constellation figures and info popup; null while
    // there is no main frame.
    CConstellations* GetConstellations() const;
    CInfoPopup* GetInfoPopup() const;
    // The running application object.
    CWinApp* GetApp() const;

    // Read directly by their users.
    CScaledRegSettings m_settings;
    std::unique_ptr<CUnits> m_units;
    std::unique_ptr<CGpsReceiver> m_gpsReceiver;
    std::unique_ptr<CGpsPosition> m_gpsPosition;
    CString m_productName;
    CString m_dataFolder;

private:
    CMainFrame* m_mainFrame = nullptr;
    CModalHost* m_modalHost = nullptr;
    CSkyProjection* m_projection = nullptr;
    CDrawTools* m_drawTools = nullptr;
    CSkyObjects* m_skyObjects = nullptr;
};

// The one instance.
CAppData* GetAppData();
