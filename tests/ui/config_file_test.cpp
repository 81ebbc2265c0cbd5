/*
 * Tests LoadConfig and SaveConfig, which move the global TheEditorConfig to and from
 * TSSMapEditor.ini in the working folder. Each test runs in a fresh temporary folder that is also
 * HOME, with the global preset to Unusual so that a field loading reset or skipped shows. Loading
 * falls back to the default key by key for rejected values, and to all defaults when ConfigVersion
 * is not 1. Saving writes the version plus nine fields, keeps foreign lines and the existing
 * order, and leaves an [Editor] group untouched.
 */
#include "ui/config_file.h"

#include "core/formats/failing_writer.h"
#include "model/app_identity.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A relative name, so it resolves inside the temporary working folder that SetUp enters.
const char* const IniName = "TSSMapEditor.ini";

auto Fields(const EditorConfig& c)
{
    // Binds the nine compared fields as a tuple of references, so one EXPECT_EQ compares them
    // field by field. The autosaveSeconds field is not among them.
    return std::tie(c.volume, c.volumeEnable, c.defaultWidth, c.defaultHeight, c.defaultTerrain,
                    c.defaultTileset, c.defaultAuthor, c.undoLimit, c.drawCursor);
}

// Accepted everywhere and different from every default, so that a field that was
// reset or left alone shows.
EditorConfig Unusual()
{
    EditorConfig c;
    c.volume = 0;
    c.volumeEnable = false;
    c.defaultWidth = 10000;
    c.defaultHeight = 1;
    c.defaultTerrain = 150;
    c.defaultTileset = 5;
    c.defaultAuthor = "$HOME/x \xE9\x80"; // "é€" in Windows-1252
    c.undoLimit = 100;
    c.drawCursor = false;
    return c;
}

// Collects whatever the toolkit would have shown the user.
class RecordingLog : public wxLog
{
public:
    std::vector<std::string> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        // Messages are kept in the order logged, whatever their level, so a test can check exactly
        // what the user would have been shown.
        messages.push_back(msg.ToStdString());
    }
};

// Each test runs in a fresh empty working directory, where the editor keeps its INI file.
class ConfigFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        previousDir = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "tss-config-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why the string's own buffer is passed. A
        // failure here stops the test before the folder is used.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        fs::current_path(dir);
        // Expanded, "$HOME" would read as this folder.
        if (const char* home = std::getenv("HOME")) {
            previousHome = home;
        }
        ::setenv("HOME", dir.c_str(), 1);
        // Every test starts from values that differ from all defaults.
        TheEditorConfig() = Unusual();
    }

    void TearDown() override
    {
        ::setenv("HOME", previousHome.c_str(), 1);
        fs::current_path(previousDir);
        fs::remove_all(dir);
        // Restores defaults so later tests in the same process do not inherit this test's values.
        TheEditorConfig() = EditorConfig{};
    }

    static void WriteIni(const std::string& text)
    {
        // Binary mode writes the text byte for byte, including NULs and lone control bytes.
        std::ofstream(IniName, std::ios::binary) << text;
    }

    static std::string ReadIni()
    {
        std::ifstream in(IniName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Loads a version-1 file holding the one entry.
    static const EditorConfig& LoadEntry(const std::string& entry)
    {
        // The file is rewritten on every call, so one case's entry never carries over to the next.
        // Every other field falls back to its default, but callers check only the field they name.
        WriteIni("ConfigVersion=1\n" + entry + "\n");
        LoadConfig();
        return TheEditorConfig();
    }

    fs::path previousDir;
    std::string previousHome;
    std::string dir;
};

TEST_F(ConfigFileTest, IntegerEntriesOutsideTheirValuesFallBackPerKey)
{
    struct Case
    {
        const char* entry;
        // A pointer to member lets each case name the field it checks, so one loop covers every
        // key.
        int EditorConfig::*field;
        int expected;
    };
    // Kept and rejected values are not always a plain range. DefaultTerrain keeps 0, 1, 90 and 150
    // but turns 2 into 60, and UndoLimit keeps 10 and 100 but turns 25 into 30. A quoted "3" still
    // reads as 3.
    const Case cases[] = {
        {"Volume=101", &EditorConfig::volume, 50},
        {"Volume=-1", &EditorConfig::volume, 50},
        {"Volume=0", &EditorConfig::volume, 0},
        {"Volume=100", &EditorConfig::volume, 100},
        {"DefaultWidth=0", &EditorConfig::defaultWidth, 30},
        {"DefaultWidth=1", &EditorConfig::defaultWidth, 1},
        {"DefaultWidth=10000", &EditorConfig::defaultWidth, 10000},
        {"DefaultWidth=10001", &EditorConfig::defaultWidth, 30},
        {"DefaultHeight=0", &EditorConfig::defaultHeight, 20},
        {"DefaultHeight=10000", &EditorConfig::defaultHeight, 10000},
        {"DefaultHeight=10001", &EditorConfig::defaultHeight, 20},
        {"DefaultTerrain=2", &EditorConfig::defaultTerrain, 60},
        {"DefaultTerrain=-60", &EditorConfig::defaultTerrain, 60},
        {"DefaultTerrain=0", &EditorConfig::defaultTerrain, 0},
        {"DefaultTerrain=1", &EditorConfig::defaultTerrain, 1},
        {"DefaultTerrain=90", &EditorConfig::defaultTerrain, 90},
        {"DefaultTerrain=150", &EditorConfig::defaultTerrain, 150},
        {"DefaultTileset=6", &EditorConfig::defaultTileset, 0},
        {"DefaultTileset=-1", &EditorConfig::defaultTileset, 0},
        {"DefaultTileset=5", &EditorConfig::defaultTileset, 5},
        {"UndoLimit=25", &EditorConfig::undoLimit, 30},
        {"UndoLimit=10", &EditorConfig::undoLimit, 10},
        {"UndoLimit=100", &EditorConfig::undoLimit, 100},
        // Not numbers, or numbers that do not fit.
        {"Volume=abc", &EditorConfig::volume, 50},
        {"Volume=12abc", &EditorConfig::volume, 50},
        {"Volume=1.5", &EditorConfig::volume, 50},
        {"Volume=", &EditorConfig::volume, 50},
        {"DefaultWidth=99999999999999999999999", &EditorConfig::defaultWidth, 30},
        {"DefaultWidth=-99999999999999999999999", &EditorConfig::defaultWidth, 30},
        // 2^32 + 40 and 2^32 + 10: cut to 32 bits they would pass.
        {"Volume=4294967336", &EditorConfig::volume, 50},
        {"UndoLimit=4294967306", &EditorConfig::undoLimit, 30},
        {"DefaultTileset=\"3\"", &EditorConfig::defaultTileset, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadEntry(c.entry).*c.field, c.expected) << c.entry;
    }
}

TEST_F(ConfigFileTest, BooleanEntriesTakeAnyNumberAndFallBackOtherwise)
{
    struct Case
    {
        const char* entry;
        bool EditorConfig::*field;
        bool expected;
    };
    // Any integer other than 0 reads as true. Text, an empty value and a number too large to fit
    // all fall back to the default, which is true.
    const Case cases[] = {
        {"VolumeEnable=0", &EditorConfig::volumeEnable, false},
        {"VolumeEnable=1", &EditorConfig::volumeEnable, true},
        {"VolumeEnable=7", &EditorConfig::volumeEnable, true},
        {"VolumeEnable=off", &EditorConfig::volumeEnable, true},
        {"DrawCursor=0", &EditorConfig::drawCursor, false},
        {"DrawCursor=", &EditorConfig::drawCursor, true},
        {"DrawCursor=99999999999999999999999", &EditorConfig::drawCursor, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadEntry(c.entry).*c.field, c.expected) << c.entry;
    }
}

TEST_F(ConfigFileTest, AuthorIsReadAsTextAndKeptInWindows1252)
{
    // Fifty is the longest author accepted. One more character gives "[unknown]", the same text a
    // default save writes.
    const std::string fifty(50, 'a');
    std::string fiftyAccented;
    for (int i = 0; i < 50; ++i) {
        fiftyAccented += "\xC3\xA9"; // é in the file's UTF-8
    }
    struct Case
    {
        std::string stored; // as the file holds it
        std::string expected;
    };
    // "$HOME" and "${HOME}" stay as written even though HOME points at the test folder, so the
    // author is never expanded.
    const Case cases[] = {
        {fifty, fifty},
        {fifty + "a", "[unknown]"},
        {"", ""},
        {"$HOME/x", "$HOME/x"},
        {"${HOME}", "${HOME}"},
        {"Ren\xC3\xA9 \xE2\x82\xAC", "Ren\xE9 \x80"},
        // Fifty characters in a hundred bytes: the limit counts characters.
        {fiftyAccented, std::string(50, '\xE9')},
        {fiftyAccented + "\xC3\xA9", "[unknown]"},
        // No Windows-1252 form.
        {"\xE4\xB8\xAD", "[unknown]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadEntry("DefaultAuthor=" + c.stored).defaultAuthor, c.expected) << c.stored;
    }
}

TEST_F(ConfigFileTest, AnyVersionButOneGivesAllDefaults)
{
    const std::string entries = "Volume=10\nVolumeEnable=0\nDefaultWidth=40\nDefaultHeight=40\n"
                                "DefaultTerrain=0\nDefaultTileset=2\nDefaultAuthor=Ann\n"
                                "UndoLimit=50\nDrawCursor=0\n";
    // Versions 2, 0, text, empty, missing, and 4294967297 (2^32 + 1, which reads as 1 if cut to 32
    // bits) all discard the entries.
    const char* const versions[] = {
        "ConfigVersion=2\n", "ConfigVersion=0\n",          "ConfigVersion=abc\n",
        "ConfigVersion=\n",  "ConfigVersion=4294967297\n", "",
    };
    for (const char* version : versions) {
        // The global is reset to Unusual each round, so a default cannot be left over from the
        // previous version.
        TheEditorConfig() = Unusual();
        WriteIni(version + entries);
        LoadConfig();
        EXPECT_EQ(Fields(TheEditorConfig()), Fields(EditorConfig{})) << version;
    }

    // Control case: the same entries under version 1 do load.
    WriteIni("ConfigVersion=1\n" + entries);
    LoadConfig();
    EXPECT_EQ(TheEditorConfig().defaultAuthor, "Ann");
}

TEST_F(ConfigFileTest, MissingFileOrKeysGiveDefaultsAndNothingIsCreated)
{
    LoadConfig();
    EXPECT_EQ(Fields(TheEditorConfig()), Fields(EditorConfig{}));
    // Loading without a file must not create one, so the folder stays empty.
    EXPECT_TRUE(fs::is_empty(dir));

    TheEditorConfig() = Unusual();
    LoadEntry("");
    EXPECT_EQ(Fields(TheEditorConfig()), Fields(EditorConfig{}));
}

TEST_F(ConfigFileTest, GarbageLoadsPerKeyAndShowsNothing)
{
    RecordingLog log;
    wxLog* const previous = wxLog::SetActiveTarget(&log);
    // The second string is built with an explicit length of 15 so that its two leading NULs are
    // kept. A literal passed as a plain C string would stop at the first NUL.
    WriteIni(std::string("ConfigVersion=1\n\x01\x02\xFF\xFE garbage\n=\nVolume=20\n"
                         "VolumeEnable=5\n[Group]\nUndoLimit=50\n[unclosed\n") +
             std::string("\0\0DrawCursor=0\n", 15));
    LoadConfig();
    // Saving over the garbage is included, so the save must log nothing either.
    SaveConfig(true);
    wxLog::SetActiveTarget(previous);

    EXPECT_EQ(TheEditorConfig().volume, 20);
    // 5 is a number other than 0, so it reads as true.
    EXPECT_TRUE(TheEditorConfig().volumeEnable);
    EXPECT_EQ(TheEditorConfig().undoLimit, 30); // not at the root
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST_F(ConfigFileTest, SaveWritesTheTenEntriesInOrderWithTheGivenCursorSetting)
{
    TheEditorConfig() = EditorConfig{};
    // Ten lines: the version, then the nine fields in a fixed order. The default author is written
    // as "[unknown]".
    SaveConfig(true);
    EXPECT_EQ(ReadIni(), "ConfigVersion=1\nVolume=50\nVolumeEnable=1\nDefaultWidth=30\n"
                         "DefaultHeight=20\nDefaultTerrain=60\nDefaultTileset=0\n"
                         "DefaultAuthor=[unknown]\nUndoLimit=30\nDrawCursor=1\n");

    // The running value stays; only the file learns the new one.
    fs::remove(IniName);
    // The argument sets only the DrawCursor line written; the global's drawCursor stays true.
    SaveConfig(false);
    EXPECT_TRUE(TheEditorConfig().drawCursor);
    EXPECT_NE(ReadIni().find("\nDrawCursor=0\n"), std::string::npos);
}

TEST_F(ConfigFileTest, SaveKeepsTheOrderOfAnExistingFile)
{
    TheEditorConfig() = EditorConfig{};
    // Existing keys are updated in place, including ConfigVersion going from 7 to 1, and foreign
    // keys keep their places. The missing root keys are added after the last root entry, before
    // the comment and the group.
    WriteIni("UndoLimit=10\nWindowX=12\nConfigVersion=7\n# a note\n[Editor]\nAutosave=5\n");
    SaveConfig(true);
    EXPECT_EQ(ReadIni(), "UndoLimit=30\nWindowX=12\nConfigVersion=1\nVolume=50\n"
                         "VolumeEnable=1\nDefaultWidth=30\nDefaultHeight=20\nDefaultTerrain=60\n"
                         "DefaultTileset=0\nDefaultAuthor=[unknown]\nDrawCursor=1\n# a note\n"
                         "[Editor]\nAutosave=5\n");
}

TEST_F(ConfigFileTest, SavingReplacesTheFileWholeOrNotAtAll)
{
    // A linked file stays a link; its target takes the text.
    TheEditorConfig() = EditorConfig{};
    std::ofstream("real.ini") << "ConfigVersion=1\n";
    fs::create_symlink("real.ini", IniName);
    // Saving through the link writes into real.ini.
    SaveConfig(true);
    EXPECT_TRUE(fs::is_symlink(IniName));
    const std::string saved = ReadIni();
    EXPECT_NE(saved.find("\nDrawCursor=1\n"), std::string::npos);

    // A write that fails part way keeps the old file byte for byte, says so once, and the
    // toolkit does not write the file behind its back afterwards.
    TheEditorConfig().volume = 7;
    RecordingLog log;
    wxLog* const previous = wxLog::SetActiveTarget(&log);
    FailingWriter failing(10);
    // The writer makes the save fail part way, and SaveConfig reports this by returning false.
    EXPECT_FALSE(SaveConfig(true, failing));
    // Flushing before the target is restored makes any buffered message reach the recording log,
    // so the single-message check is complete.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(ReadIni(), saved);
    EXPECT_EQ(log.messages, std::vector<std::string>{"Failed to update user configuration file."});
    // Only the link and its target may remain, with no temporary file left beside them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{IniName, "real.ini"}));
}

TEST_F(ConfigFileTest, SavedValuesLoadBackUnchanged)
{
    const EditorConfig saved = Unusual();
    TheEditorConfig() = saved;
    // Saving with the value's own drawCursor makes the file and the global agree, so all nine
    // fields must survive the round trip.
    SaveConfig(saved.drawCursor);
    TheEditorConfig() = EditorConfig{};
    LoadConfig();
    EXPECT_EQ(Fields(TheEditorConfig()), Fields(saved));
    // The file holds the author in UTF-8, with $HOME unexpanded.
    EXPECT_NE(ReadIni().find("DefaultAuthor=$HOME/x \xC3\xA9\xE2\x82\xAC\n"), std::string::npos);
}

} // namespace

namespace {

// The file holds the preferences alone. An [Editor] group an older editor left there is the
// editor's own settings' business (read once for them, ui/editor_settings.h): loading the
// preferences takes nothing from it, and saving them keeps it as it is and adds nothing else.
TEST_F(ConfigFileTest, ThePreferencesIgnoreAndKeepAnOldEditorGroup)
{
    // Even version 9, which resets the preferences to defaults, leaves autosaveSeconds at 7.
    // Loading never touches that field and never reads it from the group.
    for (const char* version : {"ConfigVersion=1\n", "ConfigVersion=9\n"}) {
        TheEditorConfig() = Unusual();
        TheEditorConfig().autosaveSeconds = 7;
        WriteIni(std::string(version) + "[Editor]\nAutosaveSeconds=5\n");
        LoadConfig();
        EXPECT_EQ(TheEditorConfig().autosaveSeconds, 7) << version;
    }

    WriteIni("ConfigVersion=1\nVolume=10\n[Editor]\nAutosaveSeconds=5\nZoom=2\n");
    LoadConfig();
    SaveConfig(true);
    const std::string text = ReadIni();
    // The group stays last and verbatim, and its key appears only once in the whole file.
    EXPECT_EQ(text.substr(text.find("[Editor]")), "[Editor]\nAutosaveSeconds=5\nZoom=2\n");
    EXPECT_EQ(text.find("AutosaveSeconds"), text.rfind("AutosaveSeconds"));

    // Written from scratch, the file holds the ten lines and nothing else.
    fs::remove(IniName);
    TheEditorConfig() = EditorConfig{};
    SaveConfig(true);
    // The same ten lines a fresh save writes, with no [Editor] group added.
    EXPECT_EQ(ReadIni(), "ConfigVersion=1\nVolume=50\nVolumeEnable=1\nDefaultWidth=30\n"
                         "DefaultHeight=20\nDefaultTerrain=60\nDefaultTileset=0\n"
                         "DefaultAuthor=[unknown]\nUndoLimit=30\nDrawCursor=1\n");
}

} // namespace
