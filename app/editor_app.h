#pragma once

#include <wx/app.h>
#include <wx/filename.h>

// The application object: start-up in its order, nothing else.
class EditorApp : public wxApp
{
public:
    bool OnInit() override;

private:
    wxFileName startupMapFile; // the map named on the command line, if any
};
