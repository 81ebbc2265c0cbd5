#include "ui/autosave.h"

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
