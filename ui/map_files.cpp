/*
 * Chooses, by the file name's extension, between a TMX reader or writer and the document's own
 * formats for opening and saving a map. TMX loading and saving hand the document a callback, while
 * the other formats use the document's default path. Before the callback writes anything, a TMX
 * save lists the tile variants TMX cannot keep and asks for confirmation. The default path first
 * refuses a map larger than the format's largest side.
 */
#include "ui/map_files.h"

#include "edit/map_document.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/tile_names.h"
#include "render/file_types.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"
#include "view/tile_name_text.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <vector>

namespace {

// The most cells the warning names one by one.
constexpr std::size_t NamedCells = 5;

bool IsTmx(const std::string& name)
{
    // The type is looked up in the Save As list of file types, so loading and saving recognise a
    // TMX name the same way.
    const FileType* type = FileTypeOfName(FileTypeList::SaveAs, name);
    return type && type->content == FileContent::TmxMap;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// "Road (X: 5, Y: 6), River (X: 8, Y: 2) and 3 more", as the status bar counts cells.
wxString ChangedCellsText(const std::vector<TmxChangedCell>& cells)
{
    wxString text;
    // At most five cells are named. With 8 changed cells, five are named, followed by "and 3
    // more".
    const std::size_t named = std::min(cells.size(), NamedCells);
    for (std::size_t i = 0; i < named; ++i) {
        const TmxChangedCell& cell = cells[i];
        if (i > 0)
            text += ", ";
        text += TranslatedTileName(TileName(cell.terrain)) + " (" +
                wxString::Format(_("X: %ld, Y: %ld"), static_cast<long>(cell.x) + 1,
                                 static_cast<long>(cell.y) + 1) +
                ")";
    }
    if (cells.size() > named)
        text = wxString::Format(_("%s and %lu more"), text,
                                static_cast<unsigned long>(cells.size() - named));
    return text;
}

bool WriteTmx(const std::string& name, const Map& map, const SpritePixels& sprites,
              UserPrompt& prompt, MapWriteLoss& lost)
{
    const std::vector<TmxChangedCell> changed = TerrainTmxChanges(map);
    // Cancelling the warning returns false before any file is written.
    if (!changed.empty() &&
        !prompt.AskOkCancel(Utf8(wxString::Format(
            _("Some tiles are fixed variants that a TMX map cannot keep: reading the map back "
              "gives each the plain kind, which is drawn the same. The tiles: %s."),
            ChangedCellsText(changed)))))
        return false;
    SafeFileWriter writer;
    if (!WriteTmxFiles(name, map, sprites, prompt, writer))
        return false;
    // The file holds less than the map: its work is not taken for saved.
    lost.tilesChanged = !changed.empty();
    // tilesChanged is set only after the files are written, because a failed write returns early.
    return true;
}

} // namespace

int LoadMapFile(MapDocument& document, const std::string& name, UserPrompt& prompt)
{
    if (!IsTmx(name))
        return document.Load(name, prompt);
    return document.Load(name, prompt, [](const std::string& file, Map& map, UserPrompt& told) {
        return ReadTmxFile(file, map, told);
    });
}

bool SaveMapFile(MapDocument& document, const std::string& name, const SpritePixels& sprites,
                 UserPrompt& prompt)
{
    if (IsTmx(name))
        return document.Save(
            name, prompt,
            [&sprites](const std::string& file, const Map& map, UserPrompt& told,
                       MapWriteLoss& lost) { return WriteTmx(file, map, sprites, told, lost); });
    const Map& map = document.GetMap();
    std::string refusal;
    // The largest side depends on the file name.
    const int largest = LargestWritableSide(name, refusal);
    // Either side alone over the limit refuses the save. With a limit of 1000, a 1200 × 10 map is
    // refused.
    if (map.GetWidth() > largest || map.GetHeight() > largest) {
        prompt.ShowError(Utf8(wxString::Format(
            _("The map dimensions are larger than %dx%d, the largest size a TSS map can hold. "
              "The map has not been saved. Save it as a TMX map (*.tmx), which holds any size."),
            largest, largest)));
        return false;
    }
    return document.Save(name, prompt);
}
