#include "ui/map_clipboard.h"

#include "edit/map_part_block.h"
#include "model/app_identity.h"

#include <wx/clipbrd.h>

#include <cstring>
#include <dlfcn.h>
#include <utility>
#include <vector>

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

// The block this editor put on the clipboard, while the clipboard holds it
// (the clipboard lets go of it when another program puts something there).
const MapPartData* ownBlock = nullptr;

// A map part's block on the clipboard, kept as it was built: a whole map's
// block is a gigabyte, and the clipboard copies it out only when asked.
class MapPartData : public wxDataObjectSimple
{
public:
    explicit MapPartData(MapPartBlock built)
        : wxDataObjectSimple(MapPartFormat()), block(std::move(built))
    {}

    size_t GetDataSize() const override { return block.size(); }
    bool GetDataHere(void* buffer) const override
    {
        std::memcpy(buffer, block.data(), block.size());
        return true;
    }
    bool SetData(size_t size, const void* data) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        block.assign(bytes, bytes + size);
        return true;
    }
    ~MapPartData() override
    {
        if (ownBlock == this)
            ownBlock = nullptr;
    }
    const MapPartBlock& Block() const { return block; }
    // The forms that name the format go to the ones above.
    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;

private:
    MapPartBlock block;
};

} // namespace

bool MapClipboard::Put(const Map& buffer)
{
    known = false; // the clipboard now holds a map part, or not
    if (!wxTheClipboard->Open())
        return false;
    auto* data = new MapPartData(EncodeMapPart(buffer));
    if (wxTheClipboard->SetData(data))
        ownBlock = data;
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    return true;
}

bool MapClipboard::Get(MapPart& part, bool& offered)
{
    offered = false;
    if (!wxTheClipboard->Open())
        return false;
    if (ownBlock && OwnsTheClipboard()) {
        // Read where it is kept: through the system a whole map's block
        // would be copied three times over.
        offered = true;
        const MapPartBlock& block = ownBlock->Block();
        const bool read = DecodeMapPart(block.data(), block.size(), part);
        wxTheClipboard->Close();
        return read;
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
