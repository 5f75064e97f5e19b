#include "gps/emulation_track.h"

#include "platform/base/format.h"
#include "platform/kernel/crt_stdio.h"

#include <cstring>

CEmulationTrackLine ParseEmulationTrackLine(const char* line)
{
    CEmulationTrackLine result;
    const int numbers = sscanf(line, "%lf,%lf,%lf,%lf,%lf", &result.latitudeDegrees, &result.longitudeDegrees,
                               &result.altitudeMetres, &result.speedMetresPerSecond, &result.courseRadians);
    result.numbersRead = numbers < 0 ? 0 : numbers;

    if (line[0] == '\0')
        return result;
    const char* star = line; // the first search starts one past it
    for (CEmulationTrackLine::Group& group : result.groups) {
        star = std::strchr(star + 1, '*');
        if (star == nullptr)
            break;
        const int read = sscanf(star + 1, "%lf,%lf,%lf", &group.snr, &group.elevation, &group.azimuth);
        group.numbersRead = read < 0 ? 0 : read;
        ++result.groupCount;
    }
    return result;
}

CEmulationTrack::~CEmulationTrack() { Close(); }

bool CEmulationTrack::Open(LPCTSTR path)
{
    Close();
    m_file = _wfopen(path, u"rt");
    return m_file != nullptr;
}

void CEmulationTrack::Close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

bool CEmulationTrack::ReadLine(std::string& line)
{
    if (m_file == nullptr)
        return false;
    if (ReadRawLine(line))
        return true;
    // End of the track: play it again from the start.
    std::clearerr(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0)
        return false;
    return ReadRawLine(line);
}

bool CEmulationTrack::ReadRawLine(std::string& line)
{
    char buffer[kMaxLineLength + 2]; // the line, its line end and the terminator
    if (std::fgets(buffer, sizeof buffer, m_file) == nullptr)
        return false;
    std::size_t length = std::strlen(buffer);
    const bool complete = length > 0 && buffer[length - 1] == '\n';
    if (complete)
        --length;
    else if (length > static_cast<std::size_t>(kMaxLineLength)) {
        // Too long for the format: the rest must not come back as a line of
        // its own, whose numbers would be taken for a fix.
        length = kMaxLineLength;
        int c;
        do
            c = std::fgetc(m_file);
        while (c != '\n' && c != EOF);
    }
    line.assign(buffer, length);
    return true;
}
