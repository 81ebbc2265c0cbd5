#include "ui/autosave.h"

#include "model/app_identity.h"
#include "ui/map_text.h"
#include "ui/recovery_host.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <ctime>

Autosave::Autosave(std::function<const Map&()> map, std::function<std::string()> file, int seconds,
                   std::string folder)
    : map(std::move(map)), file(std::move(file)), folder(std::move(folder)), timer(this)
{
    Bind(wxEVT_TIMER, &Autosave::OnTimer, this);
    if (seconds > 0 && !this->folder.empty())
        timer.Start(seconds * 1000);
}

Autosave::~Autosave()
{
    timer.Stop();
    writer.Wait();
    if (!hasCopy)
        claim.Discard();
}

void Autosave::Discard()
{
    if (!hasCopy)
        return;
    writer.Remove(claim.GetCopyPath());
    hasCopy = false;
    last = Map(1, 1); // lets go of the cells the snapshot shared
}

void Autosave::WriteNow()
{
    const Map& current = map();
    if (!current.IsModified() || folder.empty())
        return;
    if (claim.GetCopyPath().empty())
        claim = ClaimNewCopy(folder);
    if (claim.GetCopyPath().empty())
        return;
    last = current; // shares the cells: cheap, whatever the size
    lastFile = file();
    RecoveryCopy copy;
    copy.map = last;
    copy.originalFile = lastFile;
    copy.savedAt = static_cast<std::int64_t>(std::time(nullptr));
    writer.Write(claim.GetCopyPath(), std::move(copy));
    hasCopy = true;
}

void Autosave::OnTimer(wxTimerEvent&)
{
    const Map& current = map();
    if (!current.IsModified()) {
        Discard();
        return;
    }
    if (hasCopy && current.SharesContentWith(last) && file() == lastFile)
        return;
    WriteNow();
}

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
                     wxString::FromUTF8(reason));
    else
        wxLogWarning(_("The recovery copy %s %s; it is kept as %s and not offered again."),
                     FileText(path), wxString::FromUTF8(reason),
                     wxFileName(FileText(aside)).GetFullName());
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

void OfferLeftCopies(RecoveryHost& host, const std::string& folder)
{
    if (folder.empty())
        return;
    const std::string problem = RecoveryFolderProblem(folder);
    if (!problem.empty()) {
        wxMessageBox(wxString::Format(_("Unsaved work is not kept: the recovery folder %s %s."),
                                      FileText(folder), wxString::FromUTF8(problem)),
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
        if (!host.QuerySaveChanges())
            continue; // the copy stays for another time
        host.LoadRecovered(std::move(copy.map), FileText(copy.originalFile));
        // The recovered work has a copy of this editor's before the old one goes.
        host.GetAutosave().WriteNow();
        host.GetAutosave().Flush();
        claim.Discard();
    }
}
