#include "ui/map_clipboard.h"

#include "edit/map_part_block.h"
#include "model/app_identity.h"

#include <wx/clipbrd.h>

#include <vector>

namespace {

wxDataFormat MapPartFormat()
{
    return wxDataFormat(TheAppIdentity().mapPartFormat);
}

} // namespace

bool MapClipboard::Put(const Map& buffer)
{
    known = false; // the clipboard now holds a map part, or not
    if (!wxTheClipboard->Open())
        return false;
    const std::vector<unsigned char> block = EncodeMapPart(buffer);
    auto* data = new wxCustomDataObject(MapPartFormat());
    data->SetData(block.size(), block.data());
    wxTheClipboard->SetData(data);
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    return true;
}

bool MapClipboard::Get(MapPart& part, bool& offered)
{
    offered = false;
    if (!wxTheClipboard->Open())
        return false;
    const wxDataFormat format = MapPartFormat();
    if (!wxTheClipboard->IsSupported(format)) {
        wxTheClipboard->Close();
        return false;
    }
    offered = true;
    wxCustomDataObject data(format);
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got &&
           DecodeMapPart(static_cast<const unsigned char*>(data.GetData()), data.GetSize(), part);
}

bool MapClipboard::HasMapPart()
{
    if (known && age.Time() < 1000)
        return available;
    available = false;
    if (wxTheClipboard->Open()) {
        available = wxTheClipboard->IsSupported(MapPartFormat());
        wxTheClipboard->Close();
    }
    known = true;
    age.Start();
    return available;
}

void MapClipboard::KeepAfterExit()
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
}
