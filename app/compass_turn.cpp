#include "app/compass_turn.h"

#include "app/number_guard.h"

#include <cmath>

using namespace compass_angle;

namespace {

// A turn takes this many counts per full circle, plus a tenth of it.
constexpr double kCountsPerTurn = 33.0;
constexpr double kLeadInTurns = 0.1;

} // namespace

double compass_angle::Normalise(double a)
{
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0)
        r += kTwoPi;
    // A tiny negative remainder rounds up to 2 pi itself.
    if (r >= kTwoPi)
        r = 0.0;
    return r;
}

void CCompassTurn::StartTurn(double a, DWORD now)
{
    // Both angles in [0, 2 pi) before they are compared, so that 2 pi + x
    // is no change from x, and a turn begun mid-turn starts where the
    // marker stands.
    a = Normalise(a);
    current_ = Normalise(current_);
    target_ = a;
    const double apart = std::fabs(a - current_);
    if (apart < kNoChange || kTwoPi - apart < kNoChange) {
        Finish();
        return;
    }

    startCount_ = now;
    direction_ = a > current_ ? 1 : 0;
    if (apart > kPi) {
        // The other way round is shorter.
        a = direction_ ? a - kTwoPi : a + kTwoPi;
        direction_ = direction_ ? 0 : 1;
    }
    start_ = current_;
    duration_ =
        static_cast<DWORD>(TruncateToInt((std::fabs(a - current_) * kInverseTwoPi + kLeadInTurns) * kCountsPerTurn));
    end_ = a;
}

void CCompassTurn::SetAngle(double a)
{
    StartTurn(a, 0);
    Finish();
}

bool CCompassTurn::Step(DWORD now)
{
    if (duration_ == 0)
        return false;
    const DWORD elapsed = now - startCount_;
    if (elapsed > duration_) {
        Finish();
    } else {
        const double remaining = static_cast<double>(duration_ - elapsed);
        current_ = (remaining * start_ + static_cast<double>(elapsed) * end_) / static_cast<double>(duration_);
    }
    return true;
}

void CCompassTurn::Finish()
{
    current_ = target_;
    start_ = target_;
    end_ = target_;
    duration_ = 0;
}
