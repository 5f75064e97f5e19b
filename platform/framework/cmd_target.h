// The root of the objects that take messages and commands: a message map
// walked from the most derived class to its bases.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cobject.h"

class CCmdTarget;

// One message as a map entry's handler sees it. `extra` carries the
// command's update record (CCmdUI*) for CN_UPDATE_COMMAND_UI; `result` is
// where a handler leaves what the window procedure returns.
struct AfxMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    void* extra;
    LRESULT* result;
};

// Calls the handler on the target (cast to the class whose map holds the
// entry); false when the handler declines the message.
using AfxMessageThunk = bool (*)(CCmdTarget* target, const AfxMessage& message);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;         // window message; WM_COMMAND and WM_NOTIFY entries also match code and id
    UINT nCode;            // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;              // first control or command id
    UINT nLastID;          // last id of the range (nID for one id)
    AfxMessageThunk thunk; // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Command codes of map entries: a command (menu, tool button, accelerator)
// and the request to bring its user-interface state up to date.
#define CN_COMMAND 0u
#define CN_UPDATE_COMMAND_UI 0xFFFFFFFFu

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Runs the handler of the command id for the code (CN_COMMAND, a
    // control notification, or CN_UPDATE_COMMAND_UI with the CCmdUI in
    // extra); FALSE when no entry takes it.
    virtual BOOL OnCmdMsg(UINT id, UINT code, void* extra, LRESULT* result);

    // Looks the message up in the map chain and runs the first entry that
    // takes it.
    BOOL DispatchToMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, void* extra,
                              LRESULT* result);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
