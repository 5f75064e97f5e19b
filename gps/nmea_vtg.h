// The VTG sentence: course and speed over ground.
#pragma once

#include "gps/nmea_sentence.h"

#include "platform/base/types.h"

class CNmeaVTG : public CNmeaSentence {
public:
    CNmeaVTG();
    ~CNmeaVTG() override;

    // True when the line is a VTG sentence of any talker with at least six
    // fields and both the true course and the speed in knots present: a
    // finite course (folded into [0, 360)) and a finite speed that is not
    // negative. A refused sentence leaves the last values.
    bool Parse(LPCTSTR line);

    double GetCourse() const { return m_course; } // degrees true
    double GetSpeed() const { return m_speed; }   // knots

private:
    double m_course = 0.0;
    double m_speed = 0.0;
};
