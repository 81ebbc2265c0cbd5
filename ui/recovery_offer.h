#pragma once

#include "formats/recovery_store.h"

#include <wx/string.h>

#include <string>

class MainFrame;

// Work that editors no longer running left behind, offered back when the
// editor starts.

// The question about a left copy: what it belongs to (the file, or an
// untitled map) and when it was taken.
wxString LeftCopyQuestion(const RecoveryCopy& copy);
// Asks what becomes of a left copy: wxID_YES recovers it, wxID_NO deletes it,
// wxID_CANCEL (Keep for Later, Escape, the close box) keeps it for the next
// start.
int AskAboutLeftCopy(const RecoveryCopy& copy);

// Offers back, one after another, the copies that editors no longer running
// left in the folder: Recover loads one into the frame as a modified map under
// its original file name, Delete deletes it, Keep for Later leaves it. A copy
// that cannot be read is set aside with a warning. When the folder cannot be
// trusted nothing is offered and a message says so (the copies are off).
void OfferLeftCopies(MainFrame& frame, const std::string& folder);
