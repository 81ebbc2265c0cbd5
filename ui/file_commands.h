#pragma once

#include "render/file_types.h"
#include "ui/file_chooser.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

#include <functional>
#include <memory>

class Autosave;
class MapDocument;
class SpriteBank;
class wxFileHistory;
class wxFrame;

// The File menu's work on the document's map file, with its dialogs: the question about
// unsaved changes, Open, Save, Save As, Screenshot, a file dropped on the window and
// File > Recent Maps. The dialogs and the menu are the main window's.
class FileCommands
{
public:
    // opened runs after a map was read into the document, whole or in part.
    FileCommands(wxFrame& window, MapDocument& document, const SpriteBank& bank,
                 std::function<void()> opened);
    ~FileCommands();

    // The recovery copy that opening and saving a map drop; none until it is set.
    void SetAutosave(Autosave* copy) { autosave = copy; }

    // Asks what to do with unsaved changes; true when the map may be let go:
    // nothing unsaved, dropped with No, or saved whole with Yes.
    bool QuerySaveChanges();
    void OpenMap();
    // Save and Save As; false when cancelled or failed.
    bool Save();
    bool SaveAs();
    void SaveScreenshot();

    bool LoadMap(const wxFileName& file);
    // A map file dropped on the window: opened as File > Open opens, after the
    // question about unsaved changes.
    bool OpenDroppedFile(const wxString& path);
    bool SaveMap(const wxFileName& file);
    // The whole map as an image, of the kind the file's extension names.
    bool WriteScreenshot(const wxFileName& file, ScreenshotScale scale);
    // How long, in milliseconds, a screenshot runs before its progress dialog shows.
    void SetProgressDelay(long milliseconds) { progressDelay = milliseconds; }
    // Puts another way of choosing files in place of the file dialogs.
    void SetFileChooser(std::unique_ptr<FileChooser> chooser) { fileChooser = std::move(chooser); }

    wxFileName GetFileName() const;
    // The folder of the map's file, where the file dialogs start; empty while the map has none.
    wxString MapFolder() const;

    // File > Recent Maps in the window's menu bar from a list, newest first; each opened or
    // saved map goes first.
    void BuildRecentMaps(const wxArrayString& files);
    wxArrayString RecentMapList() const;
    wxFileHistory* GetRecentMaps() const { return recentMaps.get(); }

private:
    void OpenRecentMap(size_t index);
    void RememberRecentMap(const wxFileName& file);
    // Gives a chosen name without extension the extension of the type selected in the dialog's
    // list, and asks before that name replaces a file; false when the user declines.
    bool CompleteExtension(wxFileName& chosen, FileTypeList list, int typeIndex);
    // Asks for a name to save under, from one of the list's types, with its
    // extension completed; the chosen type, or null when the user declined.
    const FileType* ChooseSaveName(const wxString& title, FileTypeList list, wxFileName& chosen);

    wxFrame& window;
    MapDocument& document;
    const SpriteBank& bank;
    std::function<void()> opened;
    Autosave* autosave = nullptr;
    std::unique_ptr<wxFileHistory> recentMaps;
    std::unique_ptr<FileChooser> fileChooser = std::make_unique<DialogFileChooser>();
    long progressDelay = 400;
};
