#pragma once

#include "edit/edit_target.h"
#include "edit/edit_tool.h"
#include "edit/map_part_block.h"
#include "edit/selection.h"
#include "edit/undo_history.h"
#include "formats/file_identity.h"
#include "formats/map_file.h"
#include "model/map.h"

#include <functional>
#include <string>
#include <vector>

class UserPrompt;

// Told what changed in a document.
class MapDocumentObserver
{
public:
    virtual ~MapDocumentObserver() = default;

    // The cells of a rectangle changed (or the floating selection over them);
    // it may reach past the map's edges.
    virtual void CellsChanged(const CellRect& cells) = 0;
    // The map was replaced (new, read, recovered, undone or redone, resized,
    // its tileset changed): its size, tileset, cells and texts may all differ.
    virtual void MapReplaced() = 0;
    // The map's name, author or description changed.
    virtual void TextsChanged() {}
    // A step was recorded or taken back; undo and redo may now say otherwise.
    virtual void HistoryChanged() {}
    // The oldest undo steps were dropped to save memory; told once a document.
    virtual void OlderStepsDropped() {}
};

// The terrains of the Fill menu, in its order.
inline constexpr int FillTerrains[] = {Tiles::Sea, Tiles::Plain, Tiles::Wood, Tiles::Mountain,
                                       Tiles::Road};
bool IsFillTerrain(TileId tile);

// The map being edited with everything that belongs to it: the undo history,
// the selection and the file name. Every change goes through here (the tools
// reach it as their edit target), and each is told to the observers, so a
// window showing the map refreshes what changed and nothing can forget to.
class MapDocument : public EditTarget
{
public:
    // A new map as the preferences describe it.
    MapDocument();
    explicit MapDocument(Map map);
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    void AddObserver(MapDocumentObserver* observer);
    void RemoveObserver(MapDocumentObserver* observer);

    const Map& GetMap() const { return map; }
    const UndoHistory& GetHistory() const { return history; }
    void SetUndoMemoryBudget(std::size_t bytes) { history.SetMemoryBudget(bytes); }
    const Selection& GetSelection() const { return selection; }
    // The file the map was read from or last saved to; empty for a new map.
    const std::string& GetFileName() const { return fileName; }

    // A new map as the preferences describe it, with no history or file.
    void Reset();
    // Reads a file (ReadMapFile's result). A file that cannot be opened
    // changes nothing; one that fails part-way leaves a new map.
    int Load(const std::string& name, UserPrompt& prompt);
    // The same through a reader of another kind of file (ReadMapFile's contract).
    using FileReader = std::function<int(const std::string& name, Map& map, UserPrompt& prompt)>;
    int Load(const std::string& name, UserPrompt& prompt, const FileReader& read);
    // A map saved from unsaved work, with the file it belonged to (empty for
    // none); it counts as modified and has no history.
    void Recover(Map recovered, const std::string& name);
    // Writes the map; on success the file becomes the document's. Writing
    // over the document's own file first asks whether to, when another
    // program changed or replaced it since it was read or last written. The
    // map stays modified when the file could not keep all of it (cropped, or
    // tiles the edition lacks), so that its work is not taken for saved.
    bool Save(const std::string& name, UserPrompt& prompt);
    // The same through a writer of another kind of file (WriteMapFile's contract).
    using FileWriter = std::function<bool(const std::string& name, const Map& map,
                                          UserPrompt& prompt, MapWriteLoss& lost)>;
    bool Save(const std::string& name, UserPrompt& prompt, const FileWriter& write);

    // Each of these is one undo step.
    bool Fill(TileId terrain);
    void DeleteAllUnits();
    void Resize(int width, int height);
    void SetTileset(int tileset);
    // False, changing nothing, for a text longer than a map keeps.
    bool SetName(const std::string& text);
    bool SetAuthor(const std::string& text);
    bool SetDescription(const std::string& text);
    // A dialog's edited copy of the map becomes the map.
    void TakeOver(Map edited);

    // The cell edits that the tools make (see cell_operations.h). PlaceAt is
    // the Pencil's placement at one cell, part of the undo step its caller
    // began (a stroke is one step), and true when the tile went in; a shape
    // and a bucket fill are one undo step each.
    bool PlaceAt(int x, int y, TileId tile, bool ctrl, bool shift);
    void PlaceShape(EditTool shape, Cell from, Cell to, TileId tile, bool ctrl, bool shift);
    void BucketFill(int x, int y, TileId tile);

    // The symmetry that the cell edits above and pastes draw with (see
    // cell_operations.h); not part of the map or its history.
    void SetSymmetry(const DrawingSymmetry& newSymmetry) { symmetry = newSymmetry; }

    // The map swapped with the newest snapshot; the selection is forgotten.
    // False when there is nothing to take.
    bool Undo();
    bool Redo();
    // Connects every road, river, pipe and coast again (the preferences may
    // have changed how they look); not an undo step.
    void ReconnectAll();

    // The selection's operations; see Selection.
    bool EndSelection(SelectionEnd how, bool shift);
    void SelectAll();
    bool FlipSelection(bool horizontally);
    void RotateSelection(bool clockwise);
    bool DeleteSelectionUnits();
    void PasteSelection(const MapPart& part, PasteKind kind, int cellX, int cellY);
    Selection& GetSelection() { return selection; }

    // EditTarget
    Map& GetMap() override { return map; }
    void PushUndo() override;
    void CellsChanged(const CellRect& cells) override;
    DrawingSymmetry GetSymmetry() const override { return symmetry; }

private:
    // What a change tells the observers.
    enum class ChangeNotice { Replaced, AllCells, Texts };
    // One undo step: the snapshot, the change, and its notice.
    template <typename Change> void ChangeMap(ChangeNotice notice, Change change);
    void NotifyReplaced();
    void NotifyTexts();
    // Every cell of the map.
    void NotifyAllCells();
    void NotifyHistory();

    Map map;
    UndoHistory history;
    Selection selection;
    std::string fileName;
    // fileName as it was when read or last written.
    FileIdentity fileIdentity;
    std::vector<MapDocumentObserver*> observers;
    bool toldStepsDropped = false;
    DrawingSymmetry symmetry;
};
