#include "gps/ground_motion.h"

#include "gps/gps_angles.h"

#include <cmath>

namespace {

bool FoldIntoTurn(double& angle, double turn)
{
    if (!std::isfinite(angle))
        return false;
    double folded = std::fmod(angle, turn);
    if (folded < 0.0)
        folded += turn;
    // A tiny negative remainder rounds up to the whole turn itself.
    if (folded >= turn)
        folded = 0.0;
    angle = folded + 0.0; // no negative zero
    return true;
}

} // namespace

bool FoldCourseDegrees(double& degrees) { return FoldIntoTurn(degrees, 360.0); }

bool FoldCourseRadians(double& radians) { return FoldIntoTurn(radians, 2.0 * kGpsPi); }

bool IsGroundSpeed(double speed) { return std::isfinite(speed) && speed >= 0.0; }
