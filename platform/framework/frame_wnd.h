// The frame window: a top-level window with the framework's frame
// behaviour. Closing it destroys it; when it is the application's main
// window its destruction ends the message loop. A menu opening on it runs
// the update handlers of the menu's commands. Frames are allocated with new:
// the object deletes itself after its window is gone.
#pragma once

#include "platform/framework/wnd.h"

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    using CWnd::Create;
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                LPCTSTR menuName = nullptr, DWORD exStyle = 0, void* context = nullptr);

    // Commands go to the frame's map, then the application's.
    BOOL OnCmdMsg(UINT id, UINT code, void* extra, LRESULT* result) override;

    int OnCreate(LPCREATESTRUCT create);
    void OnClose();
    void OnDestroy();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSize(UINT type, int cx, int cy);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);

protected:
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
