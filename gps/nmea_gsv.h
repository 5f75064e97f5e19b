// The GSV sentences: the satellites in view, a group of one or more
// messages of up to four satellites each.
//
// The record keeps two halves of 12 entries. The back half fills while a
// group arrives; the group's last message makes it the front half in one
// step, so readers always see the last complete group (its first 12
// satellites when it announces more).
#pragma once

#include "platform/base/types.h"

class CNmeaGSV {
public:
    static constexpr int kHalfEntries = 12;

    struct Satellite {
        int prn = 0;
        int snr = 0;       // dB, 0 when the receiver gives none
        int elevation = 0; // degrees
        int azimuth = 0;   // degrees from true north
        BYTE valid = 0;    // 1 once filled from a sentence
    };

    CNmeaGSV();
    virtual ~CNmeaGSV();

    // Takes one message of any talker into the group being received. False
    // when the line is not a GSV sentence, is damaged, or does not continue
    // the group (a group joined midway is dropped until its next first
    // message); the back half is then cleared.
    bool Parse(LPCTSTR line);

    // Entry i (0 .. front count - 1) of the last complete group, or null.
    const Satellite* GetSatellite(int i) const;
    // The back half becomes empty.
    void ClearBack();
    // The back half becomes the front half.
    void Swap();

    int GetFrontCount() const { return m_frontCount; }
    int GetBackCount() const { return m_backCount; }
    int GetSatellitesInView() const { return m_satellitesInView; }
    int GetNumberOfMessages() const { return m_numberOfMessages; }
    int GetMessageNumber() const { return m_messageNumber; }

private:
    bool DropGroup();
    bool TakeMessageNumbers(int numberOfMessages, int messageNumber);

    Satellite m_entries[2 * kHalfEntries];
    int m_frontCount = 0;
    int m_satellitesInView = 0;
    int m_numberOfMessages = 0;
    int m_messageNumber = 0;
    int m_backCount = 0;
    int m_frontBase = 0;
    int m_backBase = kHalfEntries;
    // A group's first message has come and every message since continued it.
    bool m_groupOpen = false;
};
