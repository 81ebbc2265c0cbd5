/*
 * Loads and saves the editor's own settings: view options, autosave interval and symmetry in one
 * INI file, the recent maps in another. Reading goes through OpenForReading, which falls back to
 * the old group of the preferences file when the new file is absent, so every key is read as
 * prefix plus name. Saving compares the settings with what was loaded and rewrites only the file
 * whose part changed. Each file is built as a fresh in-memory config object and handed to Store,
 * which creates the folders and writes it whole through SafeFileWriter.
 */
#include "ui/editor_settings.h"

#include "formats/safe_file_writer.h"
#include "formats/user_folders.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/config_file.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <memory>

namespace {

// Where an older editor kept these settings, in ./TSSMapEditor.ini.
const char* const OldGroup = "/Editor/";

wxString RecentKey(int index)
{
    // Keys count from 1: index 0 gives "RecentMap1", index 7 gives "RecentMap8".
    return wxString::Format("RecentMap%d", index + 1);
}

std::string FileIn(const std::string& folder, const char* name)
{
    // An empty folder means the user's folders cannot be named; the empty result sends
    // OpenForReading to the old group and makes Store report the missing HOME.
    return folder.empty() ? folder : folder + "/" + name;
}

// The file when it exists, else the old group of ./TSSMapEditor.ini; the
// prefix to put before each key.
std::unique_ptr<wxFileConfig> OpenForReading(const std::string& fileName, wxString& prefix)
{
    // An empty name skips the existence check, so reading then uses the old group.
    if (!fileName.empty() && wxFileExists(wxString::FromUTF8(fileName))) {
        prefix = "/";
        return OpenIniFile(fileName);
    }
    prefix = OldGroup;
    return OpenConfigFile();
}

bool SameView(const EditorSettings& a, const EditorSettings& b)
{
    // The pairs are compared by their text, the form that gets written, so any difference that
    // would change the file counts; recentMaps is left out because it has its own file and check.
    return a.zoom == b.zoom && a.showGrid == b.showGrid && a.autosaveSeconds == b.autosaveSeconds &&
           a.showTerritory == b.showTerritory &&
           a.symmetry.mode == b.symmetry.mode &&
           a.symmetry.pairs.ToText() == b.symmetry.pairs.ToText();
}

// A mode or pairs that do not read back keep their defaults.
void ReadSymmetry(wxFileConfig& config, const wxString& prefix, DrawingSymmetry& symmetry)
{
    wxString text;
    if (config.Read(prefix + "Symmetry", &text))
        ParseSymmetryMode(text.ToStdString(), symmetry.mode);
    if (config.Read(prefix + "ArmyPairs", &text))
        ParsePairs(text.ToStdString(), symmetry.pairs);
}

void WriteSymmetry(wxFileConfig& config, const DrawingSymmetry& symmetry)
{
    // The default mode and default pairs are left out of the file; reading them back finds no key
    // and keeps the same defaults.
    if (symmetry.mode != SymmetryMode::None)
        config.Write("Symmetry", wxString(SymmetryModeName(symmetry.mode)));
    const std::string pairs = symmetry.pairs.ToText();
    if (pairs != ArmyPairs().ToText())
        config.Write("ArmyPairs", wxString(pairs));
}

bool Store(const std::string& fileName, wxFileConfig& config)
{
    if (fileName.empty()) {
        wxLogError(_("No folder for the editor's settings: HOME is not set."));
        return false;
    }
    // For "/home/u/.config/app/editor.ini" this gives "/home/u/.config/app"; FileIn always puts a
    // '/' before the name.
    const std::string folder = fileName.substr(0, fileName.rfind('/'));
    if (!MakePrivateFolders(folder)) {
        wxLogError(_("Cannot create the folder %s."), wxString::FromUTF8(folder));
        return false;
    }
    SafeFileWriter writer;
    // This path logs nothing of its own; SaveEditorSettings turns the false into its result.
    return WriteIniFile(config, fileName, writer);
}

} // namespace

bool IsZoomLevel(long percent)
{
    // Only an exact match is accepted: 150 is rejected and the zoom stays at its default.
    for (int level : ZoomLevels)
        if (level == percent)
            return true;
    return false;
}

std::string EditorSettingsFile()
{
    return FileIn(UserConfigFolder(TheAppIdentity().appName), "editor.ini");
}

std::string RecentMapsFile()
{
    return FileIn(UserStateFolder(TheAppIdentity().appName), "recent-maps.ini");
}

EditorSettings LoadEditorSettings()
{
    wxLogNull noLog;
    EditorSettings settings;
    wxString prefix;
    // OpenForReading sets prefix to "/" for the new file or to the old group.
    auto config = OpenForReading(EditorSettingsFile(), prefix);
    long zoom = settings.zoom;
    // A missing key leaves zoom at the default; a value such as 150 is read but rejected, keeping
    // 100.
    if (config->Read(prefix + "Zoom", &zoom) && IsZoomLevel(zoom))
        settings.zoom = static_cast<int>(zoom);
    config->Read(prefix + "ShowGrid", &settings.showGrid, settings.showGrid);
    config->Read(prefix + "ShowTerritory", &settings.showTerritory, settings.showTerritory);
    long seconds = settings.autosaveSeconds;
    if (config->Read(prefix + "AutosaveSeconds", &seconds) && IsAcceptedAutosaveSeconds(seconds))
        settings.autosaveSeconds = static_cast<int>(seconds);
    ReadSymmetry(*config, prefix, settings.symmetry);

    // The prefix is chosen again for this file, so the recent maps can come from the old group
    // even when editor.ini exists.
    config = OpenForReading(RecentMapsFile(), prefix);
    for (int i = 0; i < MaxRecentMaps; ++i) {
        wxString path;
        // Empty paths are skipped so the list has no gaps; only RecentMap1 to RecentMap8 are
        // looked at.
        if (config->Read(prefix + RecentKey(i), &path) && !path.empty())
            settings.recentMaps.push_back(path);
    }
    return settings;
}

bool SaveEditorSettings(const EditorSettings& settings, const EditorSettings& loaded)
{
    bool stored = true;
    // An unchanged part is not written, so its file, or the old group it was read from, stays as
    // it was.
    if (!SameView(settings, loaded)) {
        const auto config = NewIniFile();
        config->Write("Zoom", static_cast<long>(settings.zoom));
        config->Write("ShowGrid", settings.showGrid);
        config->Write("AutosaveSeconds", static_cast<long>(settings.autosaveSeconds));
        // Written only when on, so that the file of a user who never shows it stays as it was.
        if (settings.showTerritory)
            config->Write("ShowTerritory", settings.showTerritory);
        WriteSymmetry(*config, settings.symmetry);
        // Store comes first in the expression so that a failure here does not stop the recent maps
        // from being written.
        stored = Store(EditorSettingsFile(), *config) && stored;
    }
    if (settings.recentMaps != loaded.recentMaps) {
        const auto config = NewIniFile();
        // Entries past MaxRecentMaps are dropped.
        for (size_t i = 0; i < settings.recentMaps.size() && i < MaxRecentMaps; ++i)
            config->Write(RecentKey(static_cast<int>(i)), settings.recentMaps[i]);
        stored = Store(RecentMapsFile(), *config) && stored;
    }
    return stored;
}
