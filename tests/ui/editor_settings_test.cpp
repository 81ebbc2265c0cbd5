#include "ui/editor_settings.h"

#include "model/app_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

wxArrayString Paths(std::initializer_list<const char*> paths)
{
    wxArrayString list;
    for (const char* path : paths)
        list.push_back(path);
    return list;
}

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
    }

    void TearDown() override
    {
        fs::current_path(previousDir);
        fs::remove_all(dir);
    }

    static void WriteIni(const std::string& text)
    {
        std::ofstream("TSSMapEditor.ini", std::ios::binary) << text;
    }

    static std::string ReadIni()
    {
        std::ifstream in("TSSMapEditor.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path previousDir;
    std::string dir;
};

TEST_F(EditorSettingsTest, TheGroupIsWrittenBesideEverythingElseInTheFile)
{
    const std::string root = "ConfigVersion=1\nVolume=7\nDefaultAuthor=$HOME\n";
    WriteIni(root + "[Editor]\nAutosave=5\n");
    EditorSettings settings;
    settings.zoom = 300;
    settings.showGrid = true;
    settings.recentMaps = Paths({"/maps/b.tss", "/maps/a b.tsm"});
    ASSERT_TRUE(SaveEditorSettings(settings));
    EXPECT_EQ(ReadIni(), root + "[Editor]\nAutosave=5\nZoom=300\nShowGrid=1\n"
                                "RecentMap1=/maps/b.tss\nRecentMap2=/maps/a b.tsm\n");

    const EditorSettings loaded = LoadEditorSettings();
    EXPECT_EQ(loaded.zoom, 300);
    EXPECT_TRUE(loaded.showGrid);
    EXPECT_EQ(loaded.recentMaps, settings.recentMaps);

    // A shorter list leaves no stale entries behind.
    settings.recentMaps = Paths({"/maps/c.ts2"});
    ASSERT_TRUE(SaveEditorSettings(settings));
    EXPECT_EQ(LoadEditorSettings().recentMaps, settings.recentMaps);
    EXPECT_EQ(ReadIni().find("RecentMap2"), std::string::npos);
}

TEST_F(EditorSettingsTest, MissingOrUnacceptedEntriesKeepTheDefaults)
{
    const struct
    {
        const char* group;
        int zoom;
        bool grid;
    } cases[] = {
        {"", 100, false},
        {"[Editor]\nZoom=150\nShowGrid=yes please\n", 100, false},
        {"[Editor]\nZoom=-50\n", 100, false},
        {"[Editor]\nZoom=50\nShowGrid=1\n", 50, true},
        {"Zoom=400\nShowGrid=1\n", 100, false}, // only the group counts
    };
    for (const auto& c : cases) {
        WriteIni(c.group);
        const EditorSettings loaded = LoadEditorSettings();
        EXPECT_EQ(loaded.zoom, c.zoom) << c.group;
        EXPECT_EQ(loaded.showGrid, c.grid) << c.group;
        EXPECT_TRUE(loaded.recentMaps.empty());
    }
}

} // namespace
