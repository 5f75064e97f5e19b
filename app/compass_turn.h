// The compass marker's angle and its turn animation, counted in the view
// clock's counts (CTickGate, about 33 a second).
//
// Angles are radians counted counter-clockwise from east, so that an
// azimuth A (from north through east) is the angle pi/2 - A. The target is
// kept in [0, 2 pi); the end of a running turn may lie outside it, so that
// the marker always takes the shorter way round.
#pragma once

#include "platform/base/types.h"

namespace compass_angle {
inline constexpr double kPi = 3.1415926535897;
inline constexpr double kTwoPi = 6.2831853071794;
inline constexpr double kInverseTwoPi = 0.15915494309190006;
inline constexpr double kHalfPi = 1.57079632679485;
// Requests closer than this to the marker's angle do not animate.
inline constexpr double kNoChange = 0.001;

// a in [0, 2 pi).
double Normalise(double a);
// The angle of an azimuth, and back.
inline double FromAzimuth(double azimuth) { return kHalfPi - azimuth; }
inline double ToAzimuth(double angle) { return kHalfPi - angle; }
} // namespace compass_angle

class CCompassTurn {
public:
    // Starts a turn to angle a at count now: a full turn takes about 36
    // counts, the smallest about 3. A request within kNoChange of the
    // marker's angle (either way round) ends any turn there instead.
    void StartTurn(double a, DWORD now);
    // Puts the marker at a at once, ending any turn.
    void SetAngle(double a);
    // One step of the running turn at count now: linear from the start to
    // the end, and at the target once the duration has passed. False when
    // no turn is running. Counts are unsigned, so the counter's wrap moves
    // the turn forward like any other count.
    bool Step(DWORD now);

    bool IsTurning() const { return duration_ != 0; }
    double GetCurrent() const { return current_; }
    double GetTarget() const { return target_; }
    double GetEnd() const { return end_; }
    DWORD GetDuration() const { return duration_; }
    // 1 when the turn goes toward larger angles.
    int GetDirection() const { return direction_; }

private:
    void Finish();

    double target_ = compass_angle::kHalfPi;
    double current_ = compass_angle::kHalfPi;
    double start_ = compass_angle::kHalfPi;
    double end_ = compass_angle::kHalfPi;
    DWORD duration_ = 0; // counts; 0 = not turning
    DWORD startCount_ = 0;
    int direction_ = 0;
};
