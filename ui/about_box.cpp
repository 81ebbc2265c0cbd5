#include "ui/about_box.h"

#include "model/app_identity.h"

#include <wx/generic/aboutdlgg.h>
#include <wx/translation.h>

wxAboutDialogInfo MakeAboutInfo()
{
    const AppIdentity& identity = TheAppIdentity();
    wxAboutDialogInfo info;
    info.SetCopyright(_("Copyright (C) 2026 The Tessarch Series Map Editor developers"));
    info.SetDescription(
        _("The Tessarch Series Map Editor is a multi-platform program"
          "\nthat allows you to create and share custom maps for the Tessarch series"
          "\nof games using any computer easily and quickly. See the ReadMe file for details."
          "\n\nCheck for updates at the editor website."
          "\nComments or questions are welcome in its issue tracker."));
    info.SetName(wxString::FromUTF8(identity.displayName));
    info.SetVersion(wxString::FromUTF8(identity.version));
    // The editor's home, as the package and its metainfo give it.
    info.SetWebSite("https://github.com/tessarch/TSSMapEditor", wxString());
    return info;
}

void ShowAboutBox(wxWindow* parent)
{
    // wxAboutBox would show GTK's own about window, which is modeless and lays
    // the fields out its own way. The generic box shown modally is the one
    // meant here: name and version in bold, description, copyright, the link,
    // an OK button, and the command returns once it is closed.
    wxGenericAboutDialog dialog(MakeAboutInfo(), parent);
    dialog.CentreOnScreen();
    dialog.ShowModal();
}
