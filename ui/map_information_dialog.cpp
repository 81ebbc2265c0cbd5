#include "ui/map_information_dialog.h"

#include "model/app_identity.h"
#include "model/map.h"
#include "model/map_text_limits.h"
#include "ui/map_text.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

namespace {

// GTK cuts a field's text to its maximum length, so a longer text from a map file raises the
// limit to its own length: the user cannot type more, and nothing is lost unless they edit it.
void LoadLimited(wxTextCtrl* field, const wxString& text, unsigned long limit)
{
    field->SetMaxLength(std::max<unsigned long>(limit, text.length()));
    field->ChangeValue(text);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MapInformationDialog, FixedDialog)
    EVT_BUTTON(wxID_OK, MapInformationDialog::OnOk)
wxEND_EVENT_TABLE()
// clang-format on

MapInformationDialog::MapInformationDialog(wxWindow* parent, Map* map, wxWindowID id,
                                           const wxPoint& pos)
    : FixedDialog(parent, id, pos, _("Map Information"), wxSize(350, 250)), map(map)
{
    // The fields start where the longest label of the user's language ends, at 100 pixels at
    // least; the window widens with them.
    const wxString labels[] = {_("Map name:"), _("Author:"), _("Description:")};
    int fieldX = 100;
    for (const wxString& label : labels)
        fieldX = std::max(fieldX, 10 + TextWidth(label) + 8);
    const int width = fieldX + 250;
    auto* nameLabel = new wxStaticText(this, wxID_ANY, labels[0], wxPoint(10, 10));
    nameText = new wxTextCtrl(this, 0, wxString(), wxPoint(fieldX, 10), wxSize(240, -1));
    CentreLabel(nameLabel, nameText);
    const int authorY = Below(10, 25, nameText);
    auto* authorLabel = new wxStaticText(this, wxID_ANY, labels[1], wxPoint(10, authorY));
    authorText = new wxTextCtrl(this, 1, wxString(), wxPoint(fieldX, authorY), wxSize(240, -1));
    CentreLabel(authorLabel, authorText);
    const int descriptionY = Below(authorY, 25, authorText);
    new wxStaticText(this, wxID_ANY, labels[2], wxPoint(10, descriptionY));
    // GTK cannot limit a multi-line control; OK cuts the text to its limit instead.
    descriptionText = new wxTextCtrl(this, 2, wxString(), wxPoint(fieldX, descriptionY),
                                     wxSize(240, 140), wxTE_MULTILINE);
    const int buttonY = Below(descriptionY, 155, descriptionText);
    CreateOkCancel(buttonY, width);
    SetClientSize(width, buttonY + 35);

    LoadLimited(nameText, MapTextToWx(map->GetName()), MaxNameLength);
    LoadLimited(authorText, MapTextToWx(map->GetAuthor()), MaxAuthorLength);
    descriptionText->ChangeValue(MapTextToWx(map->GetDescription()));
}

void MapInformationDialog::OnOk(wxCommandEvent&)
{
    // A character the map file cannot hold is stored as '?'; the user hears of each one first.
    if (!ConfirmMapTexts({{_("Map name"), nameText->GetValue()},
                          {_("Author"), authorText->GetValue()},
                          {_("Description"), descriptionText->GetValue()}}))
        return;
    map->SetName(WxToMapText(nameText->GetValue()));
    map->SetAuthor(WxToMapText(authorText->GetValue()));
    map->SetDescription(WxToMapText(descriptionText->GetValue()));
    if (map->GetDescription().size() > MaxDescriptionLength)
        map->SetDescription(map->GetDescription().substr(0, MaxDescriptionLength));
    Finish(wxID_OK);
}
