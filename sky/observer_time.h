// The observer's local moment as the projection reads it: the local
// calendar fields of the platform's time. Kept behind this one name so the
// projection needs nothing else of the platform's time.
#pragma once

struct SkyLocalTime {
    int year;    // e.g. 2026
    int month;   // 1..12
    int day;     // 1..31
    int hour;
    int minute;
    int second;
};
