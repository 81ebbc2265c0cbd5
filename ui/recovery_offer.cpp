#include "ui/recovery_offer.h"

#include "model/app_identity.h"
#include "ui/autosave.h"
#include "ui/main_frame.h"
#include "ui/map_text.h"
#include "ui/translations.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <ctime>

namespace {

wxString Caption()
{
    return wxString::FromUTF8(TheAppIdentity().displayName);
}

wxString FileText(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

// One line for each copy that could not be read and was set aside.
void TellSetAside(const std::string& path, const std::string& reason, const std::string& aside)
{
    if (aside.empty())
        wxLogWarning(_("The recovery copy %s %s, and it could not be moved aside."), FileText(path),
                     TranslatedCoreText(reason));
    else
        wxLogWarning(_("The recovery copy %s %s; it is kept as %s and not offered again."),
                     FileText(path), TranslatedCoreText(reason),
                     wxFileName(FileText(aside)).GetFullName());
}

// Puts the recovered map in the frame as unsaved work on the file it came from (none when empty).
void TakeOver(MainFrame& frame, RecoveryCopy copy)
{
    const wxFileName file(FileText(copy.originalFile));
    const std::string path = file.HasName() ? std::string(file.GetFullPath().fn_str()) : "";
    frame.GetDocument().Recover(std::move(copy.map), path);
    frame.FitToMap();
    frame.SelectTool(EditTool::Pencil);
}

} // namespace

wxString LeftCopyQuestion(const RecoveryCopy& copy)
{
    const wxString when = wxDateTime(static_cast<time_t>(copy.savedAt)).Format("%Y-%m-%d %H:%M:%S");
    const wxString name = MapTextToWx(copy.map.GetName());
    // The file tells copies apart; a map never saved has none.
    wxString what;
    if (!copy.originalFile.empty())
        what = name.empty() ? FileText(copy.originalFile)
                            : wxString::Format(_("%s in %s"), name, FileText(copy.originalFile));
    else
        what =
            name.empty() ? _("An untitled map") : wxString::Format(_("%s, an untitled map,"), name);
    return wxString::Format(_("%s has unsaved changes from %s. Recover them?"), what, when);
}

int AskAboutLeftCopy(const RecoveryCopy& copy)
{
    wxMessageDialog box(nullptr, LeftCopyQuestion(copy), Caption(),
                        wxYES_NO | wxCANCEL | wxICON_QUESTION);
    box.SetYesNoCancelLabels(_("Recover"), _("Delete"), _("Keep for Later"));
    box.SetExtendedMessage(_("Keep for Later asks again when the editor next starts."));
    const int answer = box.ShowModal();
    return answer == wxID_YES || answer == wxID_NO ? answer : wxID_CANCEL;
}

void OfferLeftCopies(MainFrame& frame, const std::string& folder)
{
    if (folder.empty())
        return;
    const std::string problem = RecoveryFolderProblem(folder);
    if (!problem.empty()) {
        wxMessageBox(wxString::Format(_("Unsaved work is not kept: the recovery folder %s %s."),
                                      FileText(folder), TranslatedCoreText(problem)),
                     Caption(), wxOK | wxICON_WARNING);
        return;
    }
    for (RecoveryClaim& claim : ClaimLeftCopies(folder)) {
        RecoveryCopy copy;
        std::string reason;
        if (!ReadRecoveryFile(claim.GetCopyPath(), copy, &reason)) {
            // Kept for whoever wants its bytes, but never read again at each start.
            const std::string path = claim.GetCopyPath();
            TellSetAside(path, reason, claim.SetAside());
            continue;
        }
        wxLog::FlushActive(); // the warnings come before the question
        const int answer = AskAboutLeftCopy(copy);
        if (answer == wxID_CANCEL)
            continue; // the copy stays for the next start
        if (answer == wxID_NO) {
            claim.Discard();
            continue;
        }
        // The open map may hold unsaved work of its own (an earlier copy taken back).
        if (!frame.QuerySaveChanges())
            continue; // the copy stays for another time
        TakeOver(frame, std::move(copy));
        // The recovered work has a copy of this editor's before the old one goes.
        frame.GetAutosave().WriteNow();
        frame.GetAutosave().Flush();
        claim.Discard();
    }
}
