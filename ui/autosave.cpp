#include "ui/autosave.h"

#include "model/app_identity.h"
#include "ui/main_frame.h"
#include "ui/map_text.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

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

void OfferLeftCopies(MainFrame& frame, const std::string& folder)
{
    if (folder.empty())
        return;
    for (RecoveryClaim& claim : ClaimLeftCopies(folder)) {
        RecoveryCopy copy;
        if (!ReadRecoveryFile(claim.GetCopyPath(), copy))
            continue; // not ours to judge: left where it is
        const wxString when =
            wxDateTime(static_cast<time_t>(copy.savedAt)).Format("%Y-%m-%d %H:%M:%S");
        // A map without a name goes by its file's.
        wxString name = MapTextToWx(copy.map.GetName());
        if (name.empty())
            name = wxFileName(wxString(copy.originalFile.c_str(), *wxConvFileName)).GetFullName();
        const wxString question = name + " has unsaved changes from " + when + ". Recover them?";
        const int answer = wxMessageBox(question, wxString::FromUTF8(TheAppIdentity().displayName),
                                        wxYES_NO | wxICON_QUESTION);
        if (answer != wxYES) {
            claim.Discard();
            continue;
        }
        // The open map may hold unsaved work of its own (an earlier copy taken back).
        if (!frame.QuerySaveChanges())
            continue; // the copy stays for another time
        frame.LoadRecovered(std::move(copy.map),
                            wxString(copy.originalFile.c_str(), *wxConvFileName));
        // The recovered work has a copy of this editor's before the old one goes.
        frame.GetAutosave().WriteNow();
        frame.GetAutosave().Flush();
        claim.Discard();
    }
}
