#include "ui/image_handlers.h"

#include <wx/image.h>

void RegisterImageHandlers()
{
    // The toolkit keeps the first handler of each type and discards duplicates.
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxBMPHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxICOHandler);
}
