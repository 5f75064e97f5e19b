// Marks a modal dialog as open for as long as the guard lives: the main
// frame's busy flag is set, so its timer does not redraw the view under the
// dialog. Every dialog command, the find commands and the About command run
// inside one.
#pragma once

// What the guard sets: the main frame implements it and registers itself
// with CAppData::SetModalHost.
class CModalHost {
public:
    virtual void BeginModal() = 0;
    virtual void EndModal() = 0;

protected:
    ~CModalHost() = default;
};

class CModalGuard {
public:
    // Does nothing while there is no main frame.
    CModalGuard();
    ~CModalGuard();
    CModalGuard(const CModalGuard&) = delete;
    CModalGuard& operator=(const CModalGuard&) = delete;
};
