#pragma once

#include <wx/app.h>

// The application object: start-up in its order, nothing else.
class EditorApp : public wxApp
{
public:
    bool OnInit() override;
};
