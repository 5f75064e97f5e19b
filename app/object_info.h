// What identify and find tell about an object or a point of the sky: the
// texts the info popup shows, each ending as the popup lays it out.
#pragma once

#include "platform/framework/cstring.h"

class CObjectInfo {
public:
    static constexpr unsigned char kPoint = 0;
    static constexpr unsigned char kStar = 1;
    static constexpr unsigned char kBody = 2;

    virtual ~CObjectInfo() = default;

    unsigned char type = kPoint;
    CString title;           // proper or body name and "\n", or empty
    CString designationLine; // designation, constellation, "\n", or empty
    CString numbersLine;     // HR, V and B-V, "\n", or empty
    CString raText;          // "Ra %s "
    CString decText;         // "Dec %s \n"
    CString azText;          // "Az %s "
    CString elText;          // "El %s"

    // The seven texts joined in the order they are shown.
    CString JoinedText() const { return title + designationLine + numbersLine + raText + decText + azText + elText; }
};
