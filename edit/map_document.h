#pragma once

#include "edit/edit_target.h"
#include "edit/edit_tool.h"
#include "edit/map_part_block.h"
#include "edit/selection.h"
#include "edit/undo_history.h"
#include "formats/file_identity.h"
#include "model/map.h"

#include <string>
#include <vector>

class EditDisplay;
class UserPrompt;

// Told what changed in a document. Cells are map cells; a rectangle may reach
// past the map's edges.
class MapDocumentObserver
{
public:
    virtual ~MapDocumentObserver() = default;

    virtual void CellsChanged(int x, int y, int width, int height) = 0;
    // The whole map may differ: its cells, size, tileset or texts.
    virtual void MapReplaced() = 0;
    // A step was recorded or taken back; undo and redo may now say otherwise.
    virtual void HistoryChanged() {}
};

// The terrains of the Fill menu, in its order.
inline constexpr int FillTerrains[] = {Tiles::Sea, Tiles::Plain, Tiles::Wood, Tiles::Mountain,
                                       Tiles::Road};
bool IsFillTerrain(TileId tile);

// The map being edited with everything that belongs to it: the undo history,
// the selection and the file name. Every change goes through here (the tools
// reach it as their edit target), and each is told to the observers, so a
// window showing the map refreshes what changed and nothing can forget to.
// Whatever only the screen shows goes to the display, when there is one.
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
    void SetDisplay(EditDisplay* newDisplay) { display = newDisplay; }

    const Map& GetMap() const { return map; }
    const UndoHistory& GetHistory() const { return history; }
    const Selection& GetSelection() const { return selection; }
    // The file the map was read from or last saved to; empty for a new map.
    const std::string& GetFileName() const { return fileName; }

    // A new map as the preferences describe it, with no history or file.
    void Reset();
    // Reads a file (ReadMapFile's result). A file that cannot be opened
    // changes nothing; one that fails part-way leaves a new map.
    int Load(const std::string& name, UserPrompt& prompt);
    // A map saved from unsaved work, with the file it belonged to (empty for
    // none); it counts as modified and has no history.
    void Recover(Map recovered, const std::string& name);
    // Writes the map; on success the file becomes the document's. Writing
    // over the document's own file first asks whether to, when another
    // program changed or replaced it since it was read or last written. The
    // map stays modified when the file could not keep all of it (cropped, or
    // tiles the edition lacks), so that its work is not taken for saved.
    bool Save(const std::string& name, UserPrompt& prompt);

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
    void RefreshMapArea(int x, int y, int width, int height) override;
    void Bell() override;
    void RepaintNow() override;
    void DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile) override;
    void DrawMarquee(int x, int y, int width, int height) override;
    DrawingSymmetry GetSymmetry() const override { return symmetry; }

private:
    // One undo step: the map as it was goes into the history, the change is
    // made and the observers hear that the whole map may differ.
    template <typename Change> void ChangeMap(Change change);
    void NotifyReplaced();
    void NotifyHistory();

    Map map;
    UndoHistory history;
    Selection selection;
    std::string fileName;
    // fileName as it was when read or last written.
    FileIdentity fileIdentity;
    std::vector<MapDocumentObserver*> observers;
    EditDisplay* display = nullptr;
    DrawingSymmetry symmetry;
};
