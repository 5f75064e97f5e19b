/*
 * Computes sines by interpolating in a table that the constructor fills once, and derives cosines
 * from them. Beside it stands a cache with one result to a slot: storing overwrites what the slot
 * held, and a lookup accepts only the exact pair of angles. The results also depend on view,
 * observer and screen, so those keys must be set before a lookup; a change in one of them empties
 * the cache.
 */
#include "sky/trig_table.h"

#include <cmath>
#include <limits>

#include "sky/projection_constants.h"
#include "sky/saturating_truncate.h"

namespace {

constexpr double kTableStep = 0.00157079632679485;    // pi / 2000, shortened pi
constexpr double kStepsPerRadian = 636.6197723676003; // 2000 / pi

constexpr double kSentinelAngle = 100.0;
constexpr POINT kSentinelCentre{1000, 1000};

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

} // namespace

CTrigTable::CTrigTable()
    : slots_{}, latitude_(kSentinelAngle), siderealAngle_(kSentinelAngle), viewAzimuth_(kSentinelAngle),
      viewElevation_(kSentinelAngle), scale_(0.0), centre_(kSentinelCentre)
{
    for (int i = 0; i < kSineTableSize; ++i)
        sine_[i] = std::sin(i * kTableStep);
}

// sin(-x) = -sin x and sin(x - pi) = -sin x bring x into [0, pi]; the k half
// turns taken off a large x are counted through fmod by a whole turn, which
// is exact, instead of one at a time.
double CTrigTable::Sin(double x) const
{
    // Has to come before the cast to int below, which is undefined for a NaN or an infinity.
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    double sign = 1.0;
    if (x < 0.0) {
        x = -x;
        sign = -1.0;
    }
    if (x > kProjectionPi) {
        if (x > kProjectionTwoPi)
            x = std::fmod(x, kProjectionTwoPi);
        if (x > kProjectionPi) {
            x -= kProjectionPi;
            sign = -sign;
        }
    }
    // For x = 4, by now 0.8584 with sign -1, u is about 546.48: the result lies 0.48 of the way
    // from entry 546 to 547, negated, near -0.7568.
    double u = x * kStepsPerRadian;
    int i = static_cast<int>(u); // 0 <= i <= 2000 here, so i + 1 is in the table
    return sign * ((sine_[i + 1] - sine_[i]) * (u - i) + sine_[i]);
}

double CTrigTable::Cos(double x) const { return Sin(kProjectionHalfPi - x); }

int CTrigTable::SlotIndex(double ra, double dec)
{
    return SaturatingTruncate((ra * 1005.0 + dec) * 1001.0) & (kSlotCount - 1);
}

int CTrigTable::FindCached(double ra, double dec, Vec3& view, Vec3& horizontal, POINT& screen) const
{
    const Slot& slot = slots_[SlotIndex(ra, dec)];
    // A NaN key is unequal to itself and so misses; on a miss the outputs stay as they were.
    if (!slot.valid || slot.ra != ra || slot.dec != dec)
        return 0;
    view = slot.view;
    horizontal = slot.horizontal;
    screen = slot.screen;
    return 1;
}

void CTrigTable::StoreCached(double ra, double dec, Vec3 view, Vec3 horizontal, POINT screen)
{
    slots_[SlotIndex(ra, dec)] = {1, ra, dec, view, horizontal, screen};
}

void CTrigTable::SetViewKey(double azimuth, double elevation)
{
    if (azimuth == viewAzimuth_ && elevation == viewElevation_)
        return;
    viewAzimuth_ = azimuth;
    viewElevation_ = elevation;
    ClearCache();
}

void CTrigTable::SetObserverKey(double latitude, double siderealAngle)
{
    // A NaN never compares equal, so with one here the cache is emptied on each call.
    if (latitude == latitude_ && siderealAngle == siderealAngle_)
        return;
    latitude_ = latitude;
    siderealAngle_ = siderealAngle;
    ClearCache();
}

void CTrigTable::SetScreenKey(double scale, POINT centre)
{
    if (scale == scale_ && SamePoint(centre, centre_))
        return;
    scale_ = scale;
    centre_ = centre;
    ClearCache();
}

void CTrigTable::ClearCache()
{
    // Clearing the flag is enough, since FindCached tests it before the keys.
    for (Slot& slot : slots_)
        slot.valid = 0;
}
