#pragma once

#include "formats/recovery_store.h"
#include "model/map.h"

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <string>

class RecoveryHost;

// Keeps a recovery copy of the map while it has unsaved changes: every so
// many seconds, when the map changed since the last copy, a snapshot of it
// goes to the recovery writer's thread. The copy is removed once the map holds
// no unsaved work (saved, replaced, or taken back to its saved state).
class Autosave : public wxEvtHandler
{
public:
    // document gives the map and the file it belongs to (empty for none);
    // seconds 0 keeps no copies.
    Autosave(std::function<const Map&()> map, std::function<std::string()> file, int seconds,
             std::string folder);
    // Waits for the writer; a copy that still holds unsaved work stays for the next start.
    ~Autosave() override;

    // The map holds no unsaved work any more: its copy goes.
    void Discard();
    // Writes a copy of the modified map at once.
    void WriteNow();
    // Waits until every copy asked for is written (or removed).
    void Flush() { writer.Wait(); }

    const std::string& GetCopyPath() const { return claim.GetCopyPath(); }

private:
    void OnTimer(wxTimerEvent& event);

    std::function<const Map&()> map;
    std::function<std::string()> file;
    std::string folder;
    wxTimer timer;
    RecoveryWriter writer;
    RecoveryClaim claim; // taken with the first copy
    Map last{1, 1};
    std::string lastFile;
    bool hasCopy = false;
};

// The question about a left copy: what it belongs to (the file, or an
// untitled map) and when it was taken.
wxString LeftCopyQuestion(const RecoveryCopy& copy);
// Asks what becomes of a left copy: wxID_YES recovers it, wxID_NO deletes it,
// wxID_CANCEL (Keep for Later, Escape, the close box) keeps it for the next
// start.
int AskAboutLeftCopy(const RecoveryCopy& copy);

// Offers back, one after another, the copies that editors no longer running
// left in the folder: Recover loads one into the window as a modified map under
// its original file name, Delete deletes it, Keep for Later leaves it. A copy
// that cannot be read is set aside with a warning. When the folder cannot be
// trusted nothing is offered and a message says so (the copies are off).
void OfferLeftCopies(RecoveryHost& host, const std::string& folder);
