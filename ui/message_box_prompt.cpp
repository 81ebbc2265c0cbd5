/*
 * Answers the user prompt with modal wxMessageBox calls, captioned with the application's display
 * name decoded from UTF-8. Each text is translated before it is shown.
 */
#include "ui/message_box_prompt.h"

#include "model/app_identity.h"
#include "ui/translations.h"

#include <wx/msgdlg.h>

namespace {

wxString Caption()
{
    return wxString::FromUTF8(TheAppIdentity().displayName);
}

void ShowErrorBox(const wxString& text)
{
    wxMessageBox(text, Caption(), wxOK | wxICON_ERROR);
}

} // namespace

void MessageBoxPrompt::ShowError(const std::string& text)
{
    ShowErrorBox(TranslatedCoreText(text));
}

// The lines of FileErrorText, the text and the reason each translated on its own.
void MessageBoxPrompt::ShowFileError(const std::string& text, const std::string& fileName,
                                     const std::string& reason)
{
    // The file name is shown as it is, never translated. The reason follows it only when one is
    // given.
    wxString lines = TranslatedCoreText(text) + "\n" + CoreTextAsIs(fileName);
    if (!reason.empty())
        lines += ": " + TranslatedCoreText(reason);
    ShowErrorBox(lines);
}

bool MessageBoxPrompt::AskOkCancel(const std::string& text)
{
    // True only for OK; Cancel or closing the box gives false.
    return wxMessageBox(TranslatedCoreText(text), Caption(),
                        wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}
