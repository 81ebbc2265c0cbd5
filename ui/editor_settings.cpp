#include "ui/editor_settings.h"

#include "formats/safe_file_writer.h"
#include "ui/config_file.h"

#include <wx/fileconf.h>
#include <wx/log.h>

namespace {

const char* const Group = "/Editor/";

wxString Key(const char* name)
{
    return wxString(Group) + name;
}

wxString RecentKey(int index)
{
    return Key("RecentMap") + wxString::Format("%d", index + 1);
}

} // namespace

bool IsZoomLevel(long percent)
{
    for (int level : ZoomLevels)
        if (level == percent)
            return true;
    return false;
}

EditorSettings LoadEditorSettings()
{
    wxLogNull noLog;
    const auto config = OpenConfigFile();
    EditorSettings settings;
    long zoom = settings.zoom;
    if (config->Read(Key("Zoom"), &zoom) && IsZoomLevel(zoom))
        settings.zoom = static_cast<int>(zoom);
    config->Read(Key("ShowGrid"), &settings.showGrid, settings.showGrid);
    for (int i = 0; i < MaxRecentMaps; ++i) {
        wxString path;
        if (config->Read(RecentKey(i), &path) && !path.empty())
            settings.recentMaps.push_back(path);
    }
    return settings;
}

bool SaveEditorSettings(const EditorSettings& settings)
{
    const auto config = OpenConfigFile();
    config->Write(Key("Zoom"), static_cast<long>(settings.zoom));
    config->Write(Key("ShowGrid"), settings.showGrid);
    for (int i = 0; i < MaxRecentMaps; ++i) {
        if (i < static_cast<int>(settings.recentMaps.size()))
            config->Write(RecentKey(i), settings.recentMaps[i]);
        else
            config->DeleteEntry(RecentKey(i), false);
    }
    SafeFileWriter writer;
    return WriteConfigFile(*config, writer);
}
