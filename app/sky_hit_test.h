// The identify tool's search: the nearest shown body, else the nearest star
// drawn in the last pass, within a tolerance of the tapped direction.
#pragma once

#include "sky/vec3.h"

// What the search reads of the sky objects layer.
class CHitTestSky {
public:
    virtual ~CHitTestSky() = default;
    virtual int BodyCount() const = 0;
    virtual bool BodyShown(int slot) const = 0;
    virtual Vec3 BodyVector(int slot) const = 0;
    // Stars are brightest first.
    virtual int StarCount() const = 0;
    virtual bool StarDrawn(int i) const = 0;
    virtual double StarMagnitude(int i) const = 0;
    virtual Vec3 StarVector(int i) const = 0;
};

struct SkyHit {
    int index = -1;
    bool isBody = false;
};

// Bodies are searched first (when their layer is on) and win over any star;
// stars fainter than `limit` or not drawn are skipped. `tolerance` is the
// straight-line distance between unit vectors. Ties keep the first found.
bool HitTestSky(const CHitTestSky& sky, Vec3 tapped, double limit, double tolerance, bool bodiesOn, bool starsOn,
                SkyHit* hit);
