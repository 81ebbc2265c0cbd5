// An editor that is killed in the recovery test: opens MAP_FILE, changes the
// map the way the test expects, keeps recovery copies every second and runs
// until it is killed (or a minute passes).
//   tss_autosave_peer MAP_FILE
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "recovery_edits.h"
#include "ui/main_frame.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/time.h>
#include <wx/utils.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    InitAppIdentity();
    TheEditorConfig().autosaveSeconds = 1;
    auto* frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
    frame->Show();
    if (!frame->LoadMap(wxFileName(argv[1])))
        return 1;
    frame->GetDocument().PushUndo();
    ApplyRecoveryEdits(frame->GetMap());
    frame->FitToMap();
    const wxLongLong deadline = wxGetLocalTimeMillis() + 60000;
    while (wxGetLocalTimeMillis() < deadline) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return 0;
}
