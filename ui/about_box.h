#pragma once

#include <wx/aboutdlg.h>

class wxWindow;

// The Help menu's about box: who made the editor and what it is for.
wxAboutDialogInfo MakeAboutInfo();

// Shows the box and returns when the user has closed it.
void ShowAboutBox(wxWindow* parent);
