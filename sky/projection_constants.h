// The angle constants of the projection family: a pi shortened to thirteen
// decimals and the values derived from it. Positions drawn on the screen
// depend on these exact doubles, so they are kept apart from the full pi of
// the astronomy functions.
#pragma once

inline constexpr double kProjectionPi = 3.1415926535897;
inline constexpr double kProjectionTwoPi = 6.2831853071794;
inline constexpr double kProjectionHalfPi = 1.57079632679485;
inline constexpr double kProjectionDegToRad = 0.01745329251994278;
inline constexpr double kProjectionRadToDeg = 57.29577951308402;
inline constexpr double kProjectionHoursToRad = 0.26179938779914164;
