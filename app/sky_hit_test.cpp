/*
 * Finds the sky object nearest a tapped direction by comparing squared straight-line distances, so
 * no square root or angle is needed. Bodies and then stars go through the same nearest-so-far
 * test, and a body hit returns before the star loop starts. On a miss *hit is left untouched.
 */
#include "app/sky_hit_test.h"

namespace {

// Stars beyond the HR-indexed part of the table are never drawn.
constexpr int kSearchedStars = 10000;

double DistanceSquared(Vec3 a, Vec3 b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

bool HitTestSky(const CHitTestSky& sky, Vec3 tapped, double limit, double tolerance, bool bodiesOn, bool starsOn,
                SkyHit* hit)
{
    const double radiusSquared = tolerance * tolerance;
    // Unit vectors are at most 2 apart, 4 when squared, so 10 exceeds any distance between them.
    double best = 10.0;
    int found = -1;
    if (bodiesOn) {
        for (int slot = 0; slot < sky.BodyCount(); ++slot) {
            if (!sky.BodyShown(slot))
                continue;
            const double d = DistanceSquared(tapped, sky.BodyVector(slot));
            if (d < radiusSquared && d < best) {
                best = d;
                found = slot;
            }
        }
        if (found >= 0) {
            *hit = SkyHit{found, true};
            return true;
        }
    }
    if (starsOn) {
        for (int i = 0; i < sky.StarCount() && i < kSearchedStars; ++i) {
            if (!sky.StarDrawn(i))
                continue;
            // Stars come brightest first, so the rest are no brighter than this one and the search
            // can end.
            if (sky.StarMagnitude(i) > limit)
                break;
            const double d = DistanceSquared(tapped, sky.StarVector(i));
            if (d < radiusSquared && d < best) {
                best = d;
                found = i;
            }
        }
    }
    if (found < 0)
        return false;
    *hit = SkyHit{found, false};
    return true;
}
