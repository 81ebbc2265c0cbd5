#include "ui/message_box_prompt.h"

#include "model/app_identity.h"

#include <wx/msgdlg.h>

namespace {

wxString Caption()
{
    return wxString::FromUTF8(TheAppIdentity().displayName);
}

// Messages may carry a file name, which need not be UTF-8.
wxString MessageText(const std::string& text)
{
    const wxString utf8 = wxString::FromUTF8(text);
    if (!utf8.empty() || text.empty())
        return utf8;
    return wxString(text.data(), wxConvISO8859_1, text.size());
}

} // namespace

void MessageBoxPrompt::ShowError(const std::string& text)
{
    wxMessageBox(MessageText(text), Caption(), wxOK | wxICON_ERROR);
}

void MessageBoxPrompt::ShowFileError(const std::string& text, const std::string& fileName,
                                     const std::string& reason)
{
    ShowError(FileErrorText(text, fileName, reason));
}

bool MessageBoxPrompt::AskOkCancel(const std::string& text)
{
    return wxMessageBox(MessageText(text), Caption(), wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}
