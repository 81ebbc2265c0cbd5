#include "app/editor_app.h"

#include "model/app_identity.h"
#include "ui/config_file.h"
#include "ui/image_handlers.h"

#include <wx/frame.h>

wxIMPLEMENT_APP(EditorApp);

bool EditorApp::OnInit()
{
    InitAppIdentity();
    LoadConfig();
    // wxApp::OnInit is left out on purpose: all it would add is the toolkit's command-line
    // parser, and the only argument the editor takes is a file name, whatever it looks like.
    RegisterImageHandlers();

    // Stands in for the main window until it exists.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(TheAppIdentity().displayName));
    frame->Show();
    SetTopWindow(frame);

    if (argc > 1)
        startupMapFile = wxFileName(argv[1]);
    return true;
}
