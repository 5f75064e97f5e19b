/*
 * Checks a waypoint's one-line text and its assignment, which has to carry the inherited fix
 * values as well as the waypoint's own fields.
 */
#include "gps/gps_waypoint.h"

#include "gps/gps_angles.h"

#include <gtest/gtest.h>

TEST(GpsWaypoint, PrintsNameNumberAndDegrees)
{
    CGpsWaypoint waypoint;
    waypoint.name = u"Dock";
    waypoint.number = 7;
    waypoint.latitude = 52.85 * kGpsRadiansPerDegree;
    waypoint.longitude = -5.3125 * kGpsRadiansPerDegree;
    CString text(u"old text");
    waypoint.Print(&text);
    // Angles are held in radians and printed in degrees with five decimals, latitude first. The
    // old text is replaced, not added to.
    EXPECT_EQ(text, CString(u"Dock 7 (52.85000,-5.31250)\r\n"));
    // A null target must be tolerated.
    waypoint.Print(nullptr);
}

TEST(GpsWaypoint, AssignmentCopiesFixTextsAndNumbers)
{
    CGpsWaypoint source;
    source.latitude = 0.5;
    source.course = 45.0;
    source.satellites = 6;
    source.name = u"A";
    source.description = u"B";
    source.number = -3;
    source.value = 99;
    CGpsWaypoint copy;
    copy = source;
    EXPECT_EQ(copy.latitude, 0.5);
    EXPECT_EQ(copy.course, 45.0);
    EXPECT_EQ(copy.satellites, 6);
    EXPECT_EQ(copy.name, CString(u"A"));
    EXPECT_EQ(copy.description, CString(u"B"));
    EXPECT_EQ(copy.number, -3);
    EXPECT_EQ(copy.value, 99u);
    // Self-assignment must leave the name intact.
    copy = copy;
    EXPECT_EQ(copy.name, CString(u"A"));
}
