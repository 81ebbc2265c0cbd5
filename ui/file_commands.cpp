/*
 * Connects the main window's file menu, dropped files and recent-maps submenu to the map document.
 * Opening goes through QuerySaveChanges and then LoadMap; saving goes through Save or SaveAs,
 * ChooseSaveName and CompleteExtension to SaveMap. Both update the recent-map history and discard
 * the recovery copy when the file holds the whole map. Screenshots reuse the save-name path and
 * write with a busy cursor or a progress dialog. recentMaps exists only after BuildRecentMaps, so
 * that call must come before any use of the history.
 */
#include "ui/file_commands.h"

#include "edit/map_document.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "model/app_identity.h"
#include "render/screenshot_writer.h"
#include "ui/autosave.h"
#include "ui/command_table.h"
#include "ui/editor_settings.h"
#include "ui/map_files.h"
#include "ui/message_box_prompt.h"
#include "view/sprite_bank.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

namespace {

wxString FileNameText(const wxFileName& file)
{
    return file.GetFullPath();
}

std::string FilePath(const wxFileName& file)
{
    // fn_str gives the file-name encoding, the same one GetFileName uses to turn the document's
    // name back into a wxFileName.
    return std::string(file.GetFullPath().fn_str());
}

// Files dropped anywhere on the main window: the first one opens.
class MapDropTarget : public wxFileDropTarget
{
public:
    explicit MapDropTarget(FileCommands& files) : files(files) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& dropped) override
    {
        // Only the first dropped file is used; the result tells the toolkit whether the drop was
        // taken.
        return !dropped.empty() && files.OpenDroppedFile(dropped[0]);
    }

private:
    FileCommands& files;
};

} // namespace

FileCommands::FileCommands(wxFrame& window, MapDocument& document, const SpriteBank& bank,
                           std::function<void()> opened)
    : window(window), document(document), bank(bank), opened(std::move(opened))
{
    // The window owns the drop target from here on.
    window.SetDropTarget(new MapDropTarget(*this));
    // The history numbers its menu items from wxID_FILE1, so ids wxID_FILE1 to wxID_FILE1+7 give
    // indices 0 to 7.
    window.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            OpenRecentMap(static_cast<size_t>(event.GetId() - wxID_FILE1));
        },
        wxID_FILE1, wxID_FILE1 + MaxRecentMaps - 1);
}

FileCommands::~FileCommands() = default;

void FileCommands::BuildRecentMaps(const wxArrayString& files)
{
    // Any earlier history is replaced.
    recentMaps = std::make_unique<wxFileHistory>(MaxRecentMaps, wxID_FILE1);
    // Added oldest first, so that the newest ends on top.
    for (size_t i = files.size(); i-- > 0;)
        recentMaps->AddFileToHistory(files[i]);
    wxMenuItem* item = window.GetMenuBar()->FindItem(CommandId::RecentMaps);
    // Without the submenu the history still keeps its files but shows none of them.
    if (item && item->GetSubMenu()) {
        recentMaps->UseMenu(item->GetSubMenu());
        recentMaps->AddFilesToMenu();
    }
}

wxArrayString FileCommands::RecentMapList() const
{
    wxArrayString files;
    // The list comes newest first, the order EditorSettings keeps, so comparing it with the loaded
    // list finds any change.
    for (size_t i = 0; i < recentMaps->GetCount(); ++i)
        files.push_back(recentMaps->GetHistoryFile(i));
    return files;
}

void FileCommands::RememberRecentMap(const wxFileName& file)
{
    wxFileName absolute(file);
    // A relative name would be resolved against whatever the working folder is at a later start.
    absolute.MakeAbsolute();
    recentMaps->AddFileToHistory(absolute.GetFullPath());
}

void FileCommands::OpenRecentMap(size_t index)
{
    // A menu id beyond the history's length is ignored; the user is asked about unsaved work
    // before anything loads.
    if (index >= recentMaps->GetCount() || !QuerySaveChanges())
        return;
    const wxString path = recentMaps->GetHistoryFile(index);
    // Only a file that failed to open and no longer exists leaves the list; one that exists but
    // cannot be read stays.
    if (!LoadMap(wxFileName(path)) && !wxFileName::FileExists(path))
        recentMaps->RemoveFileFromHistory(index);
}

bool FileCommands::OpenDroppedFile(const wxString& path)
{
    return QuerySaveChanges() && LoadMap(wxFileName(path));
}

wxFileName FileCommands::GetFileName() const
{
    const std::string& name = document.GetFileName();
    // No name gives an empty wxFileName, so the dialogs propose no name.
    return name.empty() ? wxFileName() : wxFileName(wxString(name.c_str(), *wxConvFileName));
}

wxString FileCommands::MapFolder() const
{
    // An empty folder makes the dialog start in the working folder.
    if (document.GetFileName().empty())
        return wxString();
    wxFileName file = GetFileName();
    file.MakeAbsolute();
    return file.GetPath();
}

bool FileCommands::QuerySaveChanges()
{
    if (!document.GetMap().IsModified())
        return true;
    const int answer = wxMessageBox(
        _("The map has been modified. Would you like to save the changes?"),
        wxString::FromUTF8(TheAppIdentity().displayName), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    // A save the file could not keep all of (cropped, tiles changed) leaves the work unsaved,
    // and whatever was to follow waits.
    if (answer == wxYES)
        return Save() && !document.GetMap().IsModified();
    // Cancel gives false and stops what was to follow; No goes on without saving.
    return answer == wxNO;
}

bool FileCommands::LoadMap(const wxFileName& file)
{
    MessageBoxPrompt prompt;
    // Besides MapNotOpened and MapReadOk, any other result still counts as opened: the recovery
    // copy is dropped and opened() runs, but the file is not remembered and false is returned.
    const int result = LoadMapFile(document, FilePath(file), prompt);
    if (result == MapNotOpened)
        return false;
    // autosave may be null, in which case there is nothing to discard.
    if (autosave)
        autosave->Discard();
    if (result == MapReadOk)
        RememberRecentMap(file);
    opened();
    return result == MapReadOk;
}

bool FileCommands::SaveMap(const wxFileName& file)
{
    MessageBoxPrompt prompt;
    if (!SaveMapFile(document, FilePath(file), bank.GetPixels(), prompt))
        return false;
    RememberRecentMap(file);
    // The recovery copy stays while the file holds less than the map.
    if (autosave && !document.GetMap().IsModified())
        autosave->Discard();
    return true;
}

void FileCommands::OpenMap()
{
    if (!QuerySaveChanges())
        return;
    const FileRequest request{_("Open Map..."), GetFileName().GetName(),
                              FileTypeWildcard(FileTypeList::Open),
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, MapFolder()};
    wxString path;
    int typeIndex = 0;
    // fileChooser can be a test chooser in place of the dialog.
    if (!fileChooser->Choose(&window, request, path, typeIndex))
        return;
    LoadMap(wxFileName(path));
}

bool FileCommands::Save()
{
    // A map that has never been saved asks for a name first.
    if (!document.GetFileName().empty())
        return SaveMap(GetFileName());
    return SaveAs();
}

bool FileCommands::SaveAs()
{
    wxFileName chosen;
    // SaveMap runs only once a name has been chosen.
    return ChooseSaveName(_("Save Map..."), FileTypeList::SaveAs, chosen) != nullptr &&
           SaveMap(chosen);
}

const FileType* FileCommands::ChooseSaveName(const wxString& title, FileTypeList list,
                                             wxFileName& chosen)
{
    const FileRequest request{title, GetFileName().GetName(), FileTypeWildcard(list),
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, MapFolder()};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(&window, request, path, typeIndex))
        return nullptr;
    chosen.Assign(path);
    // A declined replacement counts as a cancel.
    if (!CompleteExtension(chosen, list, typeIndex))
        return nullptr;
    // A type index that names no entry counts as the list's first.
    const FileType* type = FileTypeAt(list, typeIndex);
    // An index of -1, or one past the list, gives the list's first type.
    return type ? type : FileTypesOf(list).front();
}

bool FileCommands::CompleteExtension(wxFileName& chosen, FileTypeList list, int typeIndex)
{
    // A typed extension is kept even when it differs from the selected type.
    if (chosen.HasExt())
        return true;
    // A type without an extension of its own gives the list's first.
    const FileType* type = FileTypeAt(list, typeIndex);
    if (!type || !*type->extension)
        type = FileTypesOf(list).front();
    // "castle" becomes "castle" with the selected type's extension appended.
    chosen.SetExt(type->extension);
    // The dialog asked about the name without its extension; ask about the real one.
    return !chosen.FileExists() ||
           wxMessageBox(wxString::Format(_("%s already exists. Do you want to replace it?"),
                                         FileNameText(chosen)),
                        wxString::FromUTF8(TheAppIdentity().displayName),
                        wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}

void FileCommands::SaveScreenshot()
{
    wxFileName chosen;
    // No type means the user cancelled, and nothing is written.
    if (const FileType* type =
            ChooseSaveName(_("Save Screenshot..."), FileTypeList::Screenshot, chosen))
        WriteScreenshot(chosen, type->scale);
}

bool FileCommands::WriteScreenshot(const wxFileName& file, ScreenshotScale scale)
{
    MessageBoxPrompt prompt;
    // A large picture takes seconds: the busy cursor shows at once, and a
    // picture still not done after a moment gets a dialog with its progress
    // and a Cancel button in place of the cursor.
    std::optional<wxBusyCursor> busy(std::in_place);
    std::unique_ptr<wxProgressDialog> dialog;
    const wxStopWatch watch;
    // Returning false asks the writer to stop; Update gives false once Cancel is pressed.
    auto progress = [&](int64_t done, int64_t total) {
        if (!dialog) {
            if (watch.Time() < progressDelay)
                return true;
            // The busy cursor goes before the dialog appears, so the dialog takes its place.
            busy.reset();
            dialog = std::make_unique<wxProgressDialog>(
                _("Save Screenshot"), wxString::Format(_("Saving %s..."), file.GetFullName()), 1000,
                &window, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
        }
        // 250 done of 1000 gives 250; a total of 0 divides by 1; finishing gives 1000, which is
        // shown as 999.
        const int permille = static_cast<int>(done * 1000 / std::max<int64_t>(total, 1));
        return dialog->Update(std::min(permille, 999));
    };
    SafeFileWriter writer;
    bool cancelled = false;
    // The writer replaces the chosen file whole, and its result is this method's result.
    return ::WriteScreenshot(FilePath(file), document.GetMap(), bank.GetPixels(), ScaleCode(scale),
                             prompt, writer, progress, cancelled);
}
