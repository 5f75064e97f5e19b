// What identify and the find commands need of the main frame: the target
// marker, the view, the layer switches, the Point and Time settings, the
// popup and the find dialogs. The main frame implements it; tests use a stub.
#pragma once

#include "app/object_info.h"

#include "platform/framework/ctime.h"

class CFindHost {
public:
    virtual ~CFindHost() = default;

    virtual void ClearTarget() = 0;
    virtual void SetTarget(double ra, double dec, int kind, int index) = 0;
    // Half the field of view in degrees x 0.001: a distance between unit
    // vectors.
    virtual double GetPickTolerance() const = 0;
    virtual void SetViewDirection(double azimuthDeg, double elevationDeg, double limit) = 0;
    virtual void SetFollowCourse(int on) = 0;
    virtual void Redraw() = 0;

    virtual bool IsStarLayerOn() const = 0;
    virtual bool IsPlanetLayerOn() const = 0;
    virtual void SetStarLayerOn() = 0;
    virtual void SetPlanetLayerOn() = 0;
    // The Stars options' magnitude limit (stars fainter are not drawn).
    virtual double GetStarLimit() const = 0;

    // The Point settings' latitude in degrees; the setter also stores it.
    virtual double GetLatitude() const = 0;
    virtual void SetLatitude(double degrees) = 0;
    // The Time settings' moment.
    virtual CTime GetTime() const = 0;
    virtual void SetTime(const CTime& time) = 0;
    // The Time settings, the Point and the view direction into the
    // projection, as the redraw does.
    virtual void UpdateProjection() = 0;

    // The info popup shows `info` about the point (x, y).
    virtual void ShowInfo(const CObjectInfo& info, int x, int y) = 0;

    // The find dialogs: true when closed with OK, with the HR number (-1 when
    // none was chosen) or the body's slot.
    virtual bool RunFindStarDialog(int* hr) = 0;
    virtual bool RunFindPlanetDialog(int* slot) = 0;
    // The figure's index in the loaded figures.
    virtual bool RunFindConstellationDialog(int* figure) = 0;

    // For the constellation find: the zoom (half the field of view in
    // degrees), the constellation layer and names switched on, and the
    // projection marked for a full rebuild of the sky buffer.
    virtual double GetZoom() const = 0;
    virtual void SetZoom(double zoom) = 0;
    virtual void ShowConstellationsWithNames() = 0;
    virtual void SetProjectionDirty() = 0;
};
