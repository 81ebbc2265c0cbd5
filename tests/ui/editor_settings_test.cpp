/*
 * Tests the editor's own settings store. SaveEditorSettings compares the new settings with the
 * ones last loaded. When zoom, grid, autosave or symmetry differ it rewrites editor.ini under the
 * XDG config folder, and when the recent maps differ it rewrites recent-maps.ini under the XDG
 * state folder. LoadEditorSettings reads both back, keeping defaults for missing or rejected
 * entries. Folders come from XDG_CONFIG_HOME and XDG_STATE_HOME when absolute, else from HOME.
 * While an own file is absent, its part is read from an [Editor] group in the old
 * TSSMapEditor.ini, which is never written.
 */
#include "ui/editor_settings.h"

#include "model/app_identity.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds the recent-map list in the given order, so lists compare item by item.
wxArrayString Paths(std::initializer_list<const char*> paths)
{
    wxArrayString list;
    for (const char* path : paths)
        list.push_back(path);
    return list;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // Creates any missing parent folders, so a test can place a file in XDG folders that do not
    // exist yet.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each test runs in a fresh folder that is the working folder (where TSSMapEditor.ini lies)
// and HOME, with the XDG variables pointing into it.
class EditorSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        previousDir = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "tss-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        fs::current_path(dir);
        // Records each variable's old value, or nullopt when it was unset, so TearDown can unset
        // it again rather than set it empty.
        for (auto& [name, value] : saved) {
            const char* old = std::getenv(name);
            value = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    }

    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        fs::current_path(previousDir);
        fs::remove_all(dir);
    }

    // These paths hold only while the XDG variables keep the values SetUp gave them.
    fs::path ConfigFile() const { return dir + "/config/TSSMapEditor/editor.ini"; }
    fs::path StateFile() const { return dir + "/state/TSSMapEditor/recent-maps.ini"; }

    fs::path previousDir;
    std::string dir;
    std::pair<const char*, std::optional<std::string>> saved[3] = {
        {"HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"XDG_STATE_HOME", {}}};
};

TEST_F(EditorSettingsTest, TheSettingsLiveInTheUsersFoldersAndLoadBack)
{
    EditorSettings settings;
    settings.zoom = 300;
    settings.showGrid = true;
    settings.autosaveSeconds = 5;
    settings.recentMaps = Paths({"/maps/b.tss", "/maps/a b=c.tsm"});
    // The second argument is the baseline the new settings are compared against. Passing defaults
    // makes both parts differ, so both files are written.
    ASSERT_TRUE(SaveEditorSettings(settings, EditorSettings{}));

    EXPECT_EQ(ReadFile(ConfigFile()), "Zoom=300\nShowGrid=1\nAutosaveSeconds=5\n");
    // Entries are numbered from 1 in list order. A path containing a space and '=' is written as
    // it is.
    EXPECT_EQ(ReadFile(StateFile()), "RecentMap1=/maps/b.tss\nRecentMap2=/maps/a b=c.tsm\n");
    EXPECT_FALSE(fs::exists("TSSMapEditor.ini"));
    // Made for the user alone.
    for (const std::string folder : {"/config/TSSMapEditor", "/state/TSSMapEditor"}) {
        struct stat info;
        ASSERT_EQ(stat((dir + folder).c_str(), &info), 0) << folder;
        // Of the permission bits only 0700 remains, so the owner alone has access.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }

    const EditorSettings loaded = LoadEditorSettings();
    EXPECT_EQ(loaded.zoom, 300);
    EXPECT_TRUE(loaded.showGrid);
    EXPECT_EQ(loaded.autosaveSeconds, 5);
    EXPECT_EQ(loaded.recentMaps, settings.recentMaps);

    // A shorter list leaves no stale entries behind.
    EditorSettings shorter = loaded;
    shorter.recentMaps = Paths({"/maps/c.ts2"});
    // The state file is rewritten whole, so RecentMap2 from the longer list is gone.
    ASSERT_TRUE(SaveEditorSettings(shorter, loaded));
    EXPECT_EQ(ReadFile(StateFile()), "RecentMap1=/maps/c.ts2\n");
}

// Each file is written only when its own part changed; unchanged settings write nothing.
TEST_F(EditorSettingsTest, OnlyWhatChangedIsWritten)
{
    EditorSettings loaded;
    // The baseline holds one recent map. Each case changes one thing from it and expects just the
    // matching file.
    loaded.recentMaps = Paths({"/maps/a.tss"});
    const struct
    {
        const char* change;
        void (*apply)(EditorSettings&);
        bool config, state;
    } cases[] = {
        {"nothing", [](EditorSettings&) {}, false, false},
        {"zoom", [](EditorSettings& s) { s.zoom = 200; }, true, false},
        {"grid", [](EditorSettings& s) { s.showGrid = true; }, true, false},
        {"autosave", [](EditorSettings& s) { s.autosaveSeconds = 0; }, true, false},
        {"symmetry", [](EditorSettings& s) { s.symmetry.mode = SymmetryMode::Both; }, true, false},
        {"pairs", [](EditorSettings& s) { ParsePairs("0:2", s.symmetry.pairs); }, true, false},
        {"recent", [](EditorSettings& s) { s.recentMaps.insert(s.recentMaps.begin(), "/b"); },
         false, true},
    };
    for (const auto& c : cases) {
        // Removing both folders first means a file that exists afterwards was written by this
        // save.
        fs::remove_all(dir + "/config");
        fs::remove_all(dir + "/state");
        EditorSettings settings = loaded;
        c.apply(settings);
        EXPECT_TRUE(SaveEditorSettings(settings, loaded)) << c.change;
        EXPECT_EQ(fs::exists(ConfigFile()), c.config) << c.change;
        EXPECT_EQ(fs::exists(StateFile()), c.state) << c.change;
        EXPECT_FALSE(fs::exists("TSSMapEditor.ini")) << c.change;
    }
}

// The symmetry is written only away from its default, and what does not read back is the default.
TEST_F(EditorSettingsTest, TheSymmetryAndArmyPairsLoadBackOrFallBackToTheDefaults)
{
    EditorSettings settings;
    settings.symmetry.mode = SymmetryMode::HalfTurn;
    ASSERT_TRUE(ParsePairs("0:3,1:4,3:1:0:2", settings.symmetry.pairs));
    ASSERT_TRUE(SaveEditorSettings(settings, EditorSettings{}));
    // The config file is written whole, so default zoom, grid and autosave appear too. Symmetry
    // and ArmyPairs appear only because they differ from their defaults.
    EXPECT_EQ(ReadFile(ConfigFile()), "Zoom=100\nShowGrid=0\nAutosaveSeconds=120\n"
                                      "Symmetry=half-turn\nArmyPairs=0:3,1:4,3:1:0:2\n");
    const EditorSettings loaded = LoadEditorSettings();
    EXPECT_EQ(loaded.symmetry.mode, SymmetryMode::HalfTurn);
    EXPECT_EQ(loaded.symmetry.pairs.ToText(), "0:3,1:4,3:1:0:2");

    const struct
    {
        const char* text;
        SymmetryMode mode;
        const char* pairs;
    } cases[] = {
        {"Symmetry=quarter-turn\nArmyPairs=\n", SymmetryMode::QuarterTurn, ""},
        {"Symmetry=mirror\nArmyPairs=0:1,1:2\n", SymmetryMode::None, "0:1,2:3"},
        {"Symmetry=Both\nArmyPairs=0:9\n", SymmetryMode::None, "0:1,2:3"},
        {"Symmetry=left-right\n", SymmetryMode::LeftRight, "0:1,2:3"},
    };
    for (const auto& c : cases) {
        WriteFile(ConfigFile(), c.text);
        const EditorSettings read = LoadEditorSettings();
        EXPECT_EQ(read.symmetry.mode, c.mode) << c.text;
        EXPECT_EQ(read.symmetry.pairs.ToText(), c.pairs) << c.text;
    }
}

TEST_F(EditorSettingsTest, TheFoldersFollowTheXdgVariablesAndFallBackToHome)
{
    const struct
    {
        const char* config; // nullptr: unset
        const char* state;
        std::string configFile, stateFile;
    } cases[] = {
        {"/elsewhere/c", "/elsewhere/s", "/elsewhere/c/TSSMapEditor/editor.ini",
         "/elsewhere/s/TSSMapEditor/recent-maps.ini"},
        {nullptr, nullptr, dir + "/.config/TSSMapEditor/editor.ini",
         dir + "/.local/state/TSSMapEditor/recent-maps.ini"},
        // A relative path is not used, nor an empty one.
        {"relative/c", "", dir + "/.config/TSSMapEditor/editor.ini",
         dir + "/.local/state/TSSMapEditor/recent-maps.ini"},
    };
    for (const auto& c : cases) {
        // Each case sets or unsets both variables, so no case depends on the one before.
        if (c.config)
            setenv("XDG_CONFIG_HOME", c.config, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.state)
            setenv("XDG_STATE_HOME", c.state, 1);
        else
            unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(EditorSettingsFile(), c.configFile);
        EXPECT_EQ(RecentMapsFile(), c.stateFile);
    }
    // With no HOME and a relative XDG path, no folder can be chosen, and the path comes back
    // empty.
    unsetenv("HOME");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(EditorSettingsFile(), "");
}

TEST_F(EditorSettingsTest, MissingOrUnacceptedEntriesKeepTheDefaults)
{
    const struct
    {
        const char* text;
        int zoom;
        bool grid;
        int seconds;
    } cases[] = {
        {"", 100, false, 120},
        {"Zoom=150\nShowGrid=yes please\nAutosaveSeconds=abc\n", 100, false, 120},
        {"Zoom=-50\nAutosaveSeconds=-1\n", 100, false, 120},
        {"AutosaveSeconds=86401\n", 100, false, 120},
        {"Zoom=50\nShowGrid=1\nAutosaveSeconds=0\n", 50, true, 0},
        {"AutosaveSeconds=86400\n", 100, false, 86400},
        {"[Editor]\nZoom=400\nShowGrid=1\n", 100, false, 120}, // only the root counts
    };
    for (const auto& c : cases) {
        WriteFile(ConfigFile(), c.text);
        const EditorSettings loaded = LoadEditorSettings();
        EXPECT_EQ(loaded.zoom, c.zoom) << c.text;
        EXPECT_EQ(loaded.showGrid, c.grid) << c.text;
        EXPECT_EQ(loaded.autosaveSeconds, c.seconds) << c.text;
        // There is neither a state file nor an old file, so the recent list stays empty.
        EXPECT_TRUE(loaded.recentMaps.empty());
    }
}

// An older editor kept these settings in an [Editor] group of TSSMapEditor.ini. They are read
// while the editor's own files do not exist, and the old file is never written.
TEST_F(EditorSettingsTest, AnOldEditorGroupIsReadButNeverWritten)
{
    // The old file mixes root preferences with the [Editor] group. Only the group feeds these
    // settings.
    const std::string old = "ConfigVersion=1\nVolume=7\n[Editor]\nZoom=300\nShowGrid=1\n"
                            "AutosaveSeconds=5\nRecentMap1=/maps/old.tss\n";
    WriteFile("TSSMapEditor.ini", old);
    const EditorSettings migrated = LoadEditorSettings();
    EXPECT_EQ(migrated.zoom, 300);
    EXPECT_TRUE(migrated.showGrid);
    EXPECT_EQ(migrated.autosaveSeconds, 5);
    EXPECT_EQ(migrated.recentMaps, Paths({"/maps/old.tss"}));

    // The first change takes the old values along into the new file.
    EditorSettings changed = migrated;
    changed.zoom = 200;
    ASSERT_TRUE(SaveEditorSettings(changed, migrated));
    // The new file carries showGrid and autosave over from the old group alongside the changed
    // zoom.
    EXPECT_EQ(ReadFile(ConfigFile()), "Zoom=200\nShowGrid=1\nAutosaveSeconds=5\n");
    EXPECT_EQ(ReadFile("TSSMapEditor.ini"), old);
    // The recent maps, unchanged, are still read from the old group.
    EXPECT_FALSE(fs::exists(StateFile()));
    EXPECT_EQ(LoadEditorSettings().recentMaps, Paths({"/maps/old.tss"}));

    // Once the editor's own file exists, it alone counts.
    WriteFile(StateFile(), "");
    WriteFile(ConfigFile(), "Zoom=50\n");
    const EditorSettings own = LoadEditorSettings();
    EXPECT_EQ(own.zoom, 50);
    EXPECT_FALSE(own.showGrid);
    EXPECT_EQ(own.autosaveSeconds, 120);
    EXPECT_TRUE(own.recentMaps.empty());
}

TEST_F(EditorSettingsTest, AFolderThatCannotBeMadeFailsTheSave)
{
    // A plain file where the config folder should be stops the folder from being created.
    WriteFile(dir + "/config", "a file where the folder should be");
    EditorSettings settings;
    settings.zoom = 200;
    // wxLogNull silences the toolkit's error messages for as long as it lives, so the failing save
    // shows nothing.
    wxLogNull quiet;
    EXPECT_FALSE(SaveEditorSettings(settings, EditorSettings{}));
}

} // namespace
