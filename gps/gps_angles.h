// Angle constants of the GPS records. The receiver and the position object
// work with a pi shortened to thirteen decimals and the factors derived from
// it; stored points and drawn positions depend on these exact doubles.
#pragma once

inline constexpr double kGpsPi = 3.1415926535897;
inline constexpr double kGpsRadiansPerDegree = 0.01745329251994278;
inline constexpr double kGpsDegreesPerRadian = 57.29577951308402;
