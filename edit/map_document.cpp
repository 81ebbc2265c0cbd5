/*
 * Holds the map being edited together with its undo history, selection, file name and file
 * identity, and sends every change through itself so that each observer hears of it. Each undoable
 * change goes through ChangeMap, which snapshots the map into the history before running the
 * change and then sends one notice chosen by what the change touched. Load, Recover, Undo and Redo
 * replace the map wholesale: each forgets the selection, sets or takes from the history, and then
 * tells observers of the history before telling them the map was replaced. Save compares the
 * file's identity recorded at load or last save with the one on disk, to catch edits made by other
 * programs.
 */
#include "edit/map_document.h"

#include "edit/cell_operations.h"
#include "edit/cell_shapes.h"
#include "edit/place_tile.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/map_text_limits.h"
#include "model/translatable_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

bool IsFillTerrain(TileId tile)
{
    // A tile counts only when its value is one of the FillTerrains entries; any other tile, even
    // another terrain, is rejected.
    return std::find(std::begin(FillTerrains), std::end(FillTerrains), tile.GetValue()) !=
           std::end(FillTerrains);
}

// Built at width and height -1, just as Reset rebuilds the map, so a new document and a reset one
// start alike.
MapDocument::MapDocument() : map(-1, -1) {}

MapDocument::MapDocument(Map map) : map(std::move(map)) {}

void MapDocument::AddObserver(MapDocumentObserver* observer)
{
    observers.push_back(observer);
}

void MapDocument::RemoveObserver(MapDocumentObserver* observer)
{
    // Erase-remove takes out every copy of the pointer, so an observer added twice goes wholly in
    // one call.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void MapDocument::NotifyReplaced()
{
    for (MapDocumentObserver* observer : observers)
        observer->MapReplaced();
}

void MapDocument::NotifyTexts()
{
    for (MapDocumentObserver* observer : observers)
        observer->TextsChanged();
}

void MapDocument::NotifyAllCells()
{
    // The rectangle starts at the origin and spans the map's width and height, so it covers every
    // cell.
    CellsChanged({0, 0, map.GetWidth(), map.GetHeight()});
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
    // Notices go out only after every field is reset, so an observer reading the document sees no
    // history, no file and the new map.
    NotifyHistory();
    NotifyReplaced();
}

int MapDocument::Load(const std::string& name, UserPrompt& prompt)
{
    return Load(name, prompt, [](const std::string& file, Map& read, UserPrompt& told) {
        return ReadMapFile(file, read, told);
    });
}

int MapDocument::Load(const std::string& name, UserPrompt& prompt, const FileReader& read)
{
    // Taken before reading: a change made while the file is read is seen at
    // the next save rather than missed.
    const FileIdentity opened = FileIdentity::Of(name);
    // Read into a fresh map, so a file that fails part-way never shows.
    Map loaded(-1, -1);
    const int result = read(name, loaded, prompt);
    // A file that could not be opened returns before anything is touched: map, file name, identity
    // and history stay as they were.
    if (result == MapNotOpened)
        return result;
    if (result != MapReadOk) {
        // Any other failure drops the current document too, leaving a new map rather than the old
        // one or a partly read one.
        Reset();
        return result;
    }
    selection.End(*this, SelectionEnd::Forget, false);
    map = std::move(loaded);
    map.SetModified(false);
    fileName = name;
    // The identity taken before reading, not after, so a change made during the read shows as a
    // difference at the next save.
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
    // Counted as modified so that recovered work is not taken for saved.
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
    return Save(
        name, prompt,
        [](const std::string& file, const Map& written, UserPrompt& told, MapWriteLoss& lost) {
            SafeFileWriter writer;
            return WriteMapFile(file, written, told, writer, lost);
        });
}

bool MapDocument::Save(const std::string& name, UserPrompt& prompt, const FileWriter& write)
{
    if (name == fileName && fileIdentity.known) {
        // A file gone since is simply written again.
        const FileIdentity now = FileIdentity::Of(name);
        // Asks only when both identities are known and differ; Cancel returns false before
        // anything is written. Saving under another name skips this check.
        if (now.known && now != fileIdentity &&
            !prompt.AskOkCancel(name + N_(" has been changed by another program since it was "
                                          "opened. Save it anyway?")))
            return false;
    }
    MapWriteLoss lost;
    if (!write(name, map, prompt, lost))
        return false;
    fileName = name;
    // Taken again after writing, so the document's own write is not later mistaken for another
    // program's change.
    fileIdentity = FileIdentity::Of(name);
    history.MarkAllModified();
    // Stays modified when the writer reported anything lost.
    map.SetModified(lost.Any());
    return true;
}

template <typename Change> void MapDocument::ChangeMap(ChangeNotice notice, Change change)
{
    // The snapshot comes first so that undo restores the map as it was before the change; PushUndo
    // also tells observers of the history.
    PushUndo();
    change(map);
    switch (notice) {
    case ChangeNotice::Replaced:
        NotifyReplaced();
        break;
    case ChangeNotice::AllCells:
        NotifyAllCells();
        break;
    case ChangeNotice::Texts:
        NotifyTexts();
        break;
    }
}

bool MapDocument::Fill(TileId terrain)
{
    bool filled = false;
    ChangeMap(ChangeNotice::AllCells, [&](Map& m) { filled = m.Fill(terrain); });
    return filled;
}

void MapDocument::DeleteAllUnits()
{
    ChangeMap(ChangeNotice::AllCells, [](Map& m) {
        // Clears every cell's unit in one sweep, which makes one undo step and one all-cells
        // notice.
        for (int x = 0; x < m.GetWidth(); ++x)
            for (int y = 0; y < m.GetHeight(); ++y)
                m.SetUnit(x, y, NoUnit);
    });
}

void MapDocument::Resize(int width, int height)
{
    ChangeMap(ChangeNotice::Replaced, [&](Map& m) { m.Resize(width, height); });
}

void MapDocument::SetTileset(int tileset)
{
    ChangeMap(ChangeNotice::Replaced, [&](Map& m) { m.SetTileset(tileset); });
}

bool MapDocument::SetName(const std::string& text)
{
    // Checked before ChangeMap, so a text too long (in bytes) leaves no undo step and no notice.
    if (text.size() > MaxNameLength)
        return false;
    ChangeMap(ChangeNotice::Texts, [&](Map& m) { m.SetName(text); });
    return true;
}

bool MapDocument::SetAuthor(const std::string& text)
{
    if (text.size() > MaxAuthorLength)
        return false;
    ChangeMap(ChangeNotice::Texts, [&](Map& m) { m.SetAuthor(text); });
    return true;
}

bool MapDocument::SetDescription(const std::string& text)
{
    if (text.size() > MaxDescriptionLength)
        return false;
    ChangeMap(ChangeNotice::Texts, [&](Map& m) { m.SetDescription(text); });
    return true;
}

void MapDocument::TakeOver(Map edited)
{
    // Announced as a replacement, since the dialog's copy may differ in size, tileset or texts.
    ChangeMap(ChangeNotice::Replaced, [&](Map& m) { m = std::move(edited); });
}

bool MapDocument::PlaceAt(int x, int y, TileId tile, bool ctrl, bool shift)
{
    // Pushes no undo step itself; the caller's stroke began one.
    return PlaceWithImages(*this, x, y, tile, ctrl, shift);
}

void MapDocument::PlaceShape(EditTool shape, Cell from, Cell to, TileId tile, bool ctrl, bool shift)
{
    ::PlaceShape(*this, shape, from, to, tile, ctrl, shift);
}

void MapDocument::BucketFill(int x, int y, TileId tile)
{
    ::BucketFill(*this, x, y, tile);
}

bool MapDocument::Undo()
{
    // When there is nothing to take, nothing changes and no notice is sent.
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
    // There is no PushUndo here, so this is no undo step, yet every cell is redrawn.
    map.ConnectAll();
    NotifyAllCells();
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
    // toldStepsDropped is never cleared in this file, so OlderStepsDropped reaches observers at
    // most once for a document.
    if (dropped && !toldStepsDropped) {
        toldStepsDropped = true;
        for (MapDocumentObserver* observer : observers)
            observer->OlderStepsDropped();
    }
}

void MapDocument::CellsChanged(const CellRect& cells)
{
    for (MapDocumentObserver* observer : observers)
        observer->CellsChanged(cells);
}
