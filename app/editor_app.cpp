#include "app/editor_app.h"

#include "model/app_identity.h"

#include <wx/frame.h>

wxIMPLEMENT_APP(EditorApp);

bool EditorApp::OnInit()
{
    InitAppIdentity();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(TheAppIdentity().displayName));
    frame->Show();
    SetTopWindow(frame);
    return true;
}
