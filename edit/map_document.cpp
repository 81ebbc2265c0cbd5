#include "edit/map_document.h"

#include "edit/cell_shapes.h"
#include "edit/edit_display.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/cell_size.h"
#include "model/map_text_limits.h"

#include <algorithm>
#include <iterator>
#include <utility>

bool IsFillTerrain(TileId tile)
{
    return std::find(std::begin(FillTerrains), std::end(FillTerrains), tile.GetValue()) !=
           std::end(FillTerrains);
}

MapDocument::MapDocument() : map(-1, -1) {}

MapDocument::MapDocument(Map map) : map(std::move(map)) {}

void MapDocument::AddObserver(MapDocumentObserver* observer)
{
    observers.push_back(observer);
}

void MapDocument::RemoveObserver(MapDocumentObserver* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void MapDocument::NotifyReplaced()
{
    for (MapDocumentObserver* observer : observers)
        observer->MapReplaced();
}

void MapDocument::NotifyHistory()
{
    for (MapDocumentObserver* observer : observers)
        observer->HistoryChanged();
}

void MapDocument::Reset()
{
    history.ClearHistory();
    fileName.clear();
    fileIdentity = FileIdentity();
    selection.End(*this, SelectionEnd::Forget, false);
    map = Map(-1, -1);
    NotifyHistory();
    NotifyReplaced();
}

int MapDocument::Load(const std::string& name, UserPrompt& prompt)
{
    // Taken before reading: a change made while the file is read is seen at
    // the next save rather than missed.
    const FileIdentity opened = FileIdentity::Of(name);
    // Read into a fresh map, so a file that fails part-way never shows.
    Map loaded(-1, -1);
    const int result = ReadMapFile(name, loaded, prompt);
    if (result == MapNotOpened)
        return result;
    if (result != MapReadOk) {
        Reset();
        return result;
    }
    selection.End(*this, SelectionEnd::Forget, false);
    map = std::move(loaded);
    map.SetModified(false);
    fileName = name;
    fileIdentity = opened;
    history.ClearHistory();
    NotifyHistory();
    NotifyReplaced();
    return result;
}

void MapDocument::Recover(Map recovered, const std::string& name)
{
    selection.End(*this, SelectionEnd::Forget, false);
    map = std::move(recovered);
    map.SetModified(true);
    fileName = name;
    // The file as it is now: what changed before the copy came back cannot be told.
    fileIdentity = name.empty() ? FileIdentity() : FileIdentity::Of(name);
    history.ClearHistory();
    NotifyHistory();
    NotifyReplaced();
}

bool MapDocument::Save(const std::string& name, UserPrompt& prompt)
{
    if (name == fileName && fileIdentity.known) {
        // A file gone since is simply written again.
        const FileIdentity now = FileIdentity::Of(name);
        if (now.known && now != fileIdentity &&
            !prompt.AskOkCancel(name + " has been changed by another program since it was "
                                       "opened. Save it anyway?"))
            return false;
    }
    SafeFileWriter writer;
    MapWriteLoss lost;
    if (!WriteMapFile(name, map, prompt, writer, lost))
        return false;
    fileName = name;
    fileIdentity = FileIdentity::Of(name);
    history.MarkAllModified();
    map.SetModified(lost.Any());
    return true;
}

bool MapDocument::Fill(TileId terrain)
{
    PushUndo();
    const bool filled = map.Fill(terrain);
    NotifyReplaced();
    return filled;
}

void MapDocument::DeleteAllUnits()
{
    PushUndo();
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            map.SetUnit(x, y, NoUnit);
    NotifyReplaced();
}

void MapDocument::Resize(int width, int height)
{
    PushUndo();
    map.Resize(width, height);
    NotifyReplaced();
}

void MapDocument::SetTileset(int tileset)
{
    PushUndo();
    map.SetTileset(tileset);
    NotifyReplaced();
}

bool MapDocument::SetName(const std::string& text)
{
    if (text.size() > MaxNameLength)
        return false;
    PushUndo();
    map.SetName(text);
    NotifyReplaced();
    return true;
}

bool MapDocument::SetAuthor(const std::string& text)
{
    if (text.size() > MaxAuthorLength)
        return false;
    PushUndo();
    map.SetAuthor(text);
    NotifyReplaced();
    return true;
}

bool MapDocument::SetDescription(const std::string& text)
{
    if (text.size() > MaxDescriptionLength)
        return false;
    PushUndo();
    map.SetDescription(text);
    NotifyReplaced();
    return true;
}

void MapDocument::TakeOver(Map edited)
{
    PushUndo();
    map = std::move(edited);
    NotifyReplaced();
}

bool MapDocument::Undo()
{
    if (!history.TakeUndo(map))
        return false;
    selection.End(*this, SelectionEnd::Forget, false);
    NotifyHistory();
    NotifyReplaced();
    return true;
}

bool MapDocument::Redo()
{
    if (!history.TakeRedo(map))
        return false;
    selection.End(*this, SelectionEnd::Forget, false);
    NotifyHistory();
    NotifyReplaced();
    return true;
}

void MapDocument::ReconnectAll()
{
    map.ConnectAll();
    NotifyReplaced();
}

bool MapDocument::EndSelection(SelectionEnd how, bool shift)
{
    return selection.End(*this, how, shift);
}

void MapDocument::SelectAll()
{
    selection.SelectAll(*this);
}

bool MapDocument::FlipSelection(bool horizontally)
{
    return selection.Flip(*this, horizontally);
}

void MapDocument::RotateSelection(bool clockwise)
{
    selection.Rotate(*this, clockwise);
}

bool MapDocument::DeleteSelectionUnits()
{
    return selection.DeleteUnits(*this);
}

void MapDocument::PasteSelection(const MapPart& part, PasteKind kind, int cellX, int cellY)
{
    selection.Paste(*this, part, kind, cellX, cellY);
}

void MapDocument::PushUndo()
{
    const bool dropped = history.PushUndo(map);
    NotifyHistory();
    if (dropped && !toldStepsDropped) {
        toldStepsDropped = true;
        for (MapDocumentObserver* observer : observers)
            observer->OlderStepsDropped();
    }
}

void MapDocument::RefreshMapArea(int x, int y, int width, int height)
{
    // The cells the area touches.
    const int left = CellOfPixel(x), top = CellOfPixel(y);
    const int right = CellOfPixel(x + width - 1), bottom = CellOfPixel(y + height - 1);
    for (MapDocumentObserver* observer : observers)
        observer->CellsChanged(left, top, right - left + 1, bottom - top + 1);
}

void MapDocument::Bell()
{
    if (display)
        display->Bell();
}

void MapDocument::RepaintNow()
{
    if (display)
        display->RepaintNow();
}

void MapDocument::DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile)
{
    if (display)
        display->DrawPreviewTiles(cells, tile);
}

void MapDocument::DrawMarquee(int x, int y, int width, int height)
{
    if (display)
        display->DrawMarquee(x, y, width, height);
}
