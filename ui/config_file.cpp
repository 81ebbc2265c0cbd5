#include "ui/config_file.h"

#include "formats/safe_file_writer.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/map_text.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/stream.h>
#include <wx/translation.h>

#include <memory>

namespace {

constexpr long ConfigVersion = 1;

// Reading a hand-edited file must not reach the user: the toolkit logs lines it cannot parse
// and even asserts on an entry with an empty name ("=x"). Those are the file's faults, not ours,
// so neither logging nor assertions are active while the file is parsed.
class QuietParse
{
public:
    QuietParse() : previousAssertHandler(wxSetAssertHandler(nullptr)) {}
    ~QuietParse() { wxSetAssertHandler(previousAssertHandler); }
    QuietParse(const QuietParse&) = delete;
    QuietParse& operator=(const QuietParse&) = delete;

private:
    wxLogNull noLog;
    wxAssertHandler_t previousAssertHandler;
};

// The file lies in the working directory, wherever the editor was started from.
std::string ConfigFileName()
{
    return "./" + TheAppIdentity().appName + ".ini";
}

} // namespace

std::unique_ptr<wxFileConfig> OpenIniFile(const std::string& fileName)
{
    const wxString appName = wxString::FromUTF8(TheAppIdentity().appName);
    QuietParse quiet;
    auto config = std::make_unique<wxFileConfig>(
        appName, wxString(), wxString::FromUTF8(fileName), wxString(),
        wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
    // An author typed as "$HOME/x" is text, not a variable.
    config->SetExpandEnvVars(false);
    return config;
}

std::unique_ptr<wxFileConfig> OpenConfigFile()
{
    return OpenIniFile(ConfigFileName());
}

std::unique_ptr<wxFileConfig> NewIniFile()
{
    wxMemoryInputStream nothing(nullptr, 0);
    auto config = std::make_unique<wxFileConfig>(nothing);
    config->SetExpandEnvVars(false);
    return config;
}

namespace {

// Reads an integer key; a missing, unparsable or unaccepted value gives the fallback.
int ReadInt(const wxFileConfig& config, const char* key, int fallback, bool (*isAccepted)(long))
{
    long value = fallback;
    if (!config.Read(key, &value, static_cast<long>(fallback)) || !isAccepted(value)) {
        return fallback;
    }
    return static_cast<int>(value);
}

bool ReadBool(const wxFileConfig& config, const char* key, bool fallback)
{
    bool value = fallback;
    config.Read(key, &value, fallback);
    return value;
}

// The author is kept in Windows-1252; one that does not fit it or is too long falls back.
std::string ReadAuthor(const wxFileConfig& config, const std::string& fallback)
{
    wxString text;
    if (!config.Read("DefaultAuthor", &text) || !IsAcceptedAuthorLength(text.length())) {
        return fallback;
    }
    wxCSConv cp1252(wxFONTENCODING_CP1252);
    const size_t size = cp1252.FromWChar(nullptr, 0, text.wc_str(), text.length());
    if (size == wxCONV_FAILED) {
        return fallback;
    }
    std::string bytes(size, '\0');
    if (size > 0) {
        cp1252.FromWChar(&bytes[0], size, text.wc_str(), text.length());
    }
    return bytes;
}

} // namespace

void LoadConfig()
{
    // Every bad entry falls back silently; the toolkit would warn about some of them.
    wxLogNull noLog;
    const auto config = OpenConfigFile();
    const EditorConfig defaults;
    EditorConfig& loaded = TheEditorConfig();

    long version = 0;
    config->Read("ConfigVersion", &version, 0L);
    if (version != ConfigVersion) {
        const int autosaveSeconds = loaded.autosaveSeconds;
        loaded = defaults;
        // Not a preference: the editor's own settings set it.
        loaded.autosaveSeconds = autosaveSeconds;
        return;
    }

    loaded.volume = ReadInt(*config, "Volume", defaults.volume, IsAcceptedVolume);
    loaded.volumeEnable = ReadBool(*config, "VolumeEnable", defaults.volumeEnable);
    loaded.defaultWidth =
        ReadInt(*config, "DefaultWidth", defaults.defaultWidth, IsAcceptedMapWidth);
    loaded.defaultHeight =
        ReadInt(*config, "DefaultHeight", defaults.defaultHeight, IsAcceptedMapHeight);
    loaded.defaultTerrain =
        ReadInt(*config, "DefaultTerrain", defaults.defaultTerrain, IsAcceptedDefaultTerrain);
    loaded.defaultTileset =
        ReadInt(*config, "DefaultTileset", defaults.defaultTileset, IsAcceptedTileset);
    loaded.defaultAuthor = ReadAuthor(*config, defaults.defaultAuthor);
    loaded.undoLimit = ReadInt(*config, "UndoLimit", defaults.undoLimit, IsAcceptedUndoLimit);
    loaded.drawCursor = ReadBool(*config, "DrawCursor", defaults.drawCursor);
}

bool ReadSavedDrawCursor(bool fallback)
{
    wxLogNull noLog;
    const auto config = OpenConfigFile();
    long version = 0;
    config->Read("ConfigVersion", &version, 0L);
    return version == ConfigVersion ? ReadBool(*config, "DrawCursor", fallback) : fallback;
}

void SaveConfig(bool drawCursor)
{
    SafeFileWriter writer;
    SaveConfig(drawCursor, writer);
}

bool SaveConfig(bool drawCursor, SafeFileWriter& writer)
{
    // Errors while writing reach the toolkit's log; complaints about the old contents do not.
    const auto config = OpenConfigFile();
    const EditorConfig& saved = TheEditorConfig();
    config->Write("ConfigVersion", ConfigVersion);
    config->Write("Volume", static_cast<long>(saved.volume));
    config->Write("VolumeEnable", saved.volumeEnable);
    config->Write("DefaultWidth", static_cast<long>(saved.defaultWidth));
    config->Write("DefaultHeight", static_cast<long>(saved.defaultHeight));
    config->Write("DefaultTerrain", static_cast<long>(saved.defaultTerrain));
    config->Write("DefaultTileset", static_cast<long>(saved.defaultTileset));
    config->Write("DefaultAuthor", MapTextToWx(saved.defaultAuthor));
    config->Write("UndoLimit", static_cast<long>(saved.undoLimit));
    config->Write("DrawCursor", drawCursor);
    if (WriteIniFile(*config, ConfigFileName(), writer))
        return true;
    wxLogError(_("Failed to update user configuration file."));
    return false;
}

bool WriteIniFile(wxFileConfig& config, const std::string& fileName, SafeFileWriter& writer)
{
    // The toolkit's own writing removes the old file before renaming the new one and never
    // flushes it to disk. So the text it would write (every group the object holds) is encoded
    // here and written safely; saving also keeps the object from writing again when it goes.
    wxMemoryOutputStream encoded;
    config.Save(encoded);
    std::string content(encoded.GetLength(), '\0');
    if (!content.empty())
        encoded.CopyTo(&content[0], content.size());
    return writer.Write(fileName, content) == SafeFileWriter::Result::Written;
}
