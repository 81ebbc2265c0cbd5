#include "ui/map_clipboard.h"

#include "edit/map_part_block.h"
#include "model/app_identity.h"

#include <wx/clipbrd.h>

#include <dlfcn.h>

namespace {

wxDataFormat MapPartFormat()
{
    return wxDataFormat(TheAppIdentity().mapPartFormat);
}

// Whether a window of this program owns the system clipboard: asked of the
// display itself, so that another program that has just put something there
// is seen at once. Looked up at run time, so that only the toolkit's library
// is needed; false where it cannot be asked.
bool OwnsTheClipboard()
{
    using Intern = void* (*)(const char*, int);
    using Owner = void* (*)(void*);
    const auto intern = reinterpret_cast<Intern>(dlsym(RTLD_DEFAULT, "gdk_atom_intern"));
    const auto owner = reinterpret_cast<Owner>(dlsym(RTLD_DEFAULT, "gdk_selection_owner_get"));
    return intern && owner && owner(intern("CLIPBOARD", 0)) != nullptr;
}

class MapPartData;

// The part this editor put on the clipboard, while the clipboard holds it
// (the clipboard lets go of it when another program puts something there).
const MapPartData* ownPart = nullptr;

// A map part on the clipboard, kept as the map that was copied (its layers
// shared, so keeping it costs little): a whole map's block is a gigabyte,
// and it is written only when another program asks for it, straight into
// the buffer the toolkit hands over.
class MapPartData : public wxDataObjectSimple
{
public:
    explicit MapPartData(const Map& copied) : wxDataObjectSimple(MapPartFormat()), part(copied) {}

    size_t GetDataSize() const override { return MapPartBlockSize(part); }
    bool GetDataHere(void* buffer) const override
    {
        EncodeMapPartInto(part, static_cast<unsigned char*>(buffer));
        return true;
    }
    ~MapPartData() override
    {
        if (ownPart == this)
            ownPart = nullptr;
    }
    const Map& Part() const { return part; }
    // The forms that name the format go to the ones above.
    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;

private:
    Map part;
};

} // namespace

bool MapClipboard::Put(const Map& buffer)
{
    known = false; // the clipboard now holds a map part, or not
    if (!wxTheClipboard->Open())
        return false;
    auto* data = new MapPartData(buffer);
    if (wxTheClipboard->SetData(data))
        ownPart = data;
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    return true;
}

bool MapClipboard::Get(MapPart& part, bool& offered)
{
    offered = false;
    if (!wxTheClipboard->Open())
        return false;
    if (ownPart && OwnsTheClipboard()) {
        // Taken as it is kept: through the system a whole map's block would
        // be written, copied three times over and read back.
        offered = true;
        part = KeptMapPart(ownPart->Part());
        wxTheClipboard->Close();
        return true;
    }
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
