// The emulation track: a text file that stands in for a receiver, one fix
// per line, played in a loop.
//
// A line is five numbers, "lat,lon,alt,speed,course" (degrees, degrees,
// metres, metres per second, radians), then twelve groups, each introduced
// by a '*': "snr,elevation,azimuth" (dB, radians, radians). The satellite of
// the n-th group has PRN n.
#pragma once

#include "platform/base/types.h"

#include <cstdio>
#include <string>

// One line as read. A field that does not match ends the reading of its
// run: only the first `numbersRead` numbers of the fix and of each group
// hold values, the others are left to the caller's previous values.
struct CEmulationTrackLine {
    static constexpr int kGroups = 12;

    struct Group {
        int numbersRead = 0; // 0 .. 3
        double snr = 0.0;
        double elevation = 0.0;
        double azimuth = 0.0;
    };

    int numbersRead = 0; // 0 .. 5
    double latitudeDegrees = 0.0;
    double longitudeDegrees = 0.0;
    double altitudeMetres = 0.0;
    double speedMetresPerSecond = 0.0;
    double courseRadians = 0.0;
    Group groups[kGroups];
    int groupCount = 0; // groups found; fewer than 12 is a bad line
};

// Reads one line of the track format (without or with its line end). The
// search for the first '*' starts at the line's second character.
CEmulationTrackLine ParseEmulationTrackLine(const char* line);

class CEmulationTrack {
public:
    // Longest line the format allows, in characters without the line end.
    static constexpr int kMaxLineLength = 3999;

    CEmulationTrack() = default;
    ~CEmulationTrack();
    CEmulationTrack(const CEmulationTrack&) = delete;
    CEmulationTrack& operator=(const CEmulationTrack&) = delete;

    // A device path; a track already open is closed first. False when the
    // file cannot be opened (the track is then closed).
    bool Open(LPCTSTR path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // The next line without its line end; at the end of the file the first
    // line again. False (and `line` unchanged) when the file holds no line.
    // A line longer than the format allows gives its first kMaxLineLength
    // characters; the rest of it is skipped.
    bool ReadLine(std::string& line);

private:
    bool ReadRawLine(std::string& line);

    FILE* m_file = nullptr;
};
