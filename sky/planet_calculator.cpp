#include "sky/planet_calculator.h"

#include "sky/coordinate_frames.h"
#include "sky/moon.h"
#include "sky/planetary_series.h"
#include "sky/pluto.h"
#include "sky/precession_matrix.h"
#include "sky/projection_constants.h"
#include "sky/sky_projection.h"
#include "sky/sun.h"
#include "sky/vec3.h"

namespace {

// One obliquity for every date (the mean obliquity of about 1984).
constexpr double kFixedObliquityDegrees = 23.4419;
// Hours and degrees to radians from the projection's shortened pi.
constexpr double kHoursToRadians = 0.2617993877991417;

struct BodySeries {
    double (*longitude)(double jd);
    double (*latitude)(double jd);
    double (*radius)(double jd);
};

// The heliocentric series of the planets, bodies 2 to 9.
constexpr BodySeries kPlanetSeries[] = {
    {MercuryLongitude, MercuryLatitude, MercuryRadius}, {VenusLongitude, VenusLatitude, VenusRadius},
    {MarsLongitude, MarsLatitude, MarsRadius},          {JupiterLongitude, JupiterLatitude, JupiterRadius},
    {SaturnLongitude, SaturnLatitude, SaturnRadius},    {UranusLongitude, UranusLatitude, UranusRadius},
    {NeptuneLongitude, NeptuneLatitude, NeptuneRadius}, {PlutoLongitude, PlutoLatitude, PlutoRadius},
};

const BodySeries* PlanetSeries(int body)
{
    if (body < CPlanetCalculator::kMercury || body > CPlanetCalculator::kPluto)
        return nullptr;
    return &kPlanetSeries[body - CPlanetCalculator::kMercury];
}

// The equatorial unit vector of (ra, dec) in radians from the table sine and
// cosine, as the projection forms it.
Vec3 EquatorialVector(const CTrigTable& trig, double ra, double dec)
{
    double cosDec = trig.Cos(dec);
    return {trig.Cos(ra) * cosDec, trig.Sin(-ra) * cosDec, trig.Sin(dec)};
}

} // namespace

void CPlanetCalculator::SetTime(double jd)
{
    jd_ = jd;
    earthL_ = EarthLongitude(jd);
    earthB_ = EarthLatitude(jd);
    earthR_ = EarthRadius(jd);
    // Every body's place is its vector less the Earth's: one direction of the
    // Earth serves them all.
    earthDirection_ = EquatorialVectorOf(earthL_, earthB_, 1.0);
    j2000ToDate_ = CatalogueToDateMatrix(jd);
}

void CPlanetCalculator::GetPosition(int body, double& ra, double& dec) const
{
    ra = 0.0;
    dec = 0.0;
    if (body < kSun || body >= kBodyCount)
        return;
    double lambda = BodyLongitude(body, jd_);
    double beta = BodyLatitude(body, jd_);
    if (body == kSun) {
        // The Sun's geocentric vector and the Earth's heliocentric one point in
        // opposite directions; their difference points at the Sun.
        FromEarth(ra, dec, lambda, beta, earthR_);
    } else if (body == kMoon) {
        // Geocentric already: the Earth is weighted 0.
        ToEquatorial(ra, dec, lambda, beta, 1.0, earthL_, earthB_, 0.0);
    } else if (body == kPluto) {
        Vec3 pluto = Transform(j2000ToDate_, EquatorialVectorOf(lambda, beta, BodyRadius(body, jd_)));
        CoordPair direction = CSkyProjection::VectorToEquatorial(Vec3Sub(pluto, Vec3Scale(earthDirection_, earthR_)));
        ra = direction.lon;
        dec = direction.lat;
    } else {
        FromEarth(ra, dec, lambda, beta, BodyRadius(body, jd_));
    }
}

double CPlanetCalculator::BodyLongitude(int body, double jd)
{
    if (body == kSun)
        return SunLongitude(jd);
    if (body == kMoon)
        return MoonLongitude(jd);
    const BodySeries* series = PlanetSeries(body);
    return series ? series->longitude(jd) : 0.0;
}

double CPlanetCalculator::BodyLatitude(int body, double jd)
{
    if (body == kSun)
        return SunLatitude(jd);
    if (body == kMoon)
        return MoonLatitude(jd);
    const BodySeries* series = PlanetSeries(body);
    return series ? series->latitude(jd) : 0.0;
}

double CPlanetCalculator::BodyRadius(int body, double jd)
{
    const BodySeries* series = PlanetSeries(body);
    return series ? series->radius(jd) : 0.0;
}

Vec3 CPlanetCalculator::EquatorialVectorOf(double lambda, double beta, double r) const
{
    CoordPair equatorial = EclipticToEquatorial(lambda, beta, kFixedObliquityDegrees);
    return Vec3Scale(EquatorialVector(trig_, equatorial.lon * kHoursToRadians, equatorial.lat * kProjectionDegToRad),
                     r);
}

void CPlanetCalculator::ToEquatorial(double& ra, double& dec, double lambda1, double beta1, double r1, double lambda2,
                                     double beta2, double r2) const
{
    CoordPair direction = CSkyProjection::VectorToEquatorial(
        Vec3Sub(EquatorialVectorOf(lambda1, beta1, r1), EquatorialVectorOf(lambda2, beta2, r2)));
    ra = direction.lon;
    dec = direction.lat;
}

void CPlanetCalculator::FromEarth(double& ra, double& dec, double lambda, double beta, double r) const
{
    CoordPair direction = CSkyProjection::VectorToEquatorial(
        Vec3Sub(EquatorialVectorOf(lambda, beta, r), Vec3Scale(earthDirection_, earthR_)));
    ra = direction.lon;
    dec = direction.lat;
}
