// A second editor for the clipboard test: opens a window on the demo map,
// selects all of it and copies it, says so by creating READY_FILE, then keeps
// serving the clipboard until STOP_FILE appears (or half a minute passes).
//   tss_clipboard_peer READY_FILE STOP_FILE
#include "demo_map.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/main_frame.h"
#include "view/draw_panel.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    InitAppIdentity();
    auto* frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
    frame->Show();
    frame->GetMap() = MakeDemoMap(12, 8);
    frame->FitToMap();
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    frame->RunSelectionOperation(SelectionOperation::SelectAll);
    const bool copied = frame->RunSelectionOperation(SelectionOperation::Copy);
    if (std::FILE* ready = std::fopen(argv[1], "w")) {
        std::fputs(copied ? "copied\n" : "failed\n", ready);
        std::fclose(ready);
    }
    const wxLongLong deadline = wxGetLocalTimeMillis() + 30000;
    while (!wxFileName::FileExists(argv[2]) && wxGetLocalTimeMillis() < deadline) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    frame->GetMap().SetModified(false);
    frame->Destroy();
    wxTheApp->Yield(true);
    wxEntryCleanup();
    return 0;
}
