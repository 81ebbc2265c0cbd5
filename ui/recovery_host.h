#pragma once

#include "model/map.h"

#include <wx/filename.h>

class Autosave;

// What the offer of left copies (OfferLeftCopies) needs of the window the map
// is edited in.
class RecoveryHost
{
public:
    virtual ~RecoveryHost() = default;

    // Asks what becomes of unsaved changes; false when they are to stay.
    virtual bool QuerySaveChanges() = 0;
    // A recovered map becomes the map being edited, modified, under its file.
    virtual void LoadRecovered(Map recovered, const wxFileName& file) = 0;
    virtual Autosave& GetAutosave() = 0;
};
