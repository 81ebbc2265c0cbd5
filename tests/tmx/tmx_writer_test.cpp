// A TMX export is one set of files, written whole or not at all, and every
// file of it is XML 1.0 that reads back byte for byte.
#include "core/formats/failing_writer.h"
#include "core/formats/scratch_folder.h"
#include "formats/user_prompt.h"
#include "render/sprite_pixels.h"
#include "tests/tmx/tmx_maps.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"

#include <gtest/gtest.h>

#include <expat.h>

#include <csignal>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

struct Messages : UserPrompt
{
    std::vector<std::string> errors;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool AskOkCancel(const std::string&) override { return true; }
};

// Every file in the folder with its bytes.
Files Contents(const ScratchFolder& folder)
{
    Files files;
    for (const std::string& name : folder.List())
        files[name] =
            std::filesystem::is_directory(folder / name) ? "(folder)" : ReadBytesOf(folder / name);
    return files;
}

// The old set: a map in the normal look, exported as "x.tmx".
void WriteOldSet(const ScratchFolder& folder)
{
    Map old = TmxSampleMaps()[1].map;
    old.SetTileset(0);
    Messages prompt;
    ASSERT_TRUE(WriteTmxFiles(folder / "x.tmx", old, Sprites(), prompt));
}

// The new map: another map in another look, so that every file of its set
// differs from the old one.
Map NewMap()
{
    Map map = TmxSampleMaps()[0].map;
    map.SetTileset(3);
    return map;
}

std::size_t BytesOfTheNewSet()
{
    ScratchFolder folder;
    Messages prompt;
    EXPECT_TRUE(WriteTmxFiles(folder / "x.tmx", NewMap(), Sprites(), prompt));
    std::size_t total = 0;
    for (const auto& [name, bytes] : Contents(folder))
        total += bytes.size();
    return total;
}

TEST(TmxExport, AFailedExportLeavesTheOldSetByteForByte)
{
    const std::size_t total = BytesOfTheNewSet();
    const struct
    {
        const char* name;
        std::size_t limit; // bytes written before the disk is full
        bool mapIsAFolder;
    } cases[] = {
        {"the map's name is a folder", SIZE_MAX, true},
        {"the disk full at once", 0, false},
        {"the disk full half way", total / 2, false},
        {"the disk full at the map's last byte", total - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        WriteOldSet(folder);
        if (c.mapIsAFolder) {
            std::filesystem::remove(folder / "x.tmx");
            std::filesystem::create_directory(folder / "x.tmx");
        }
        const Files before = Contents(folder);
        Messages prompt;
        FailingWriter writer(c.limit);
        EXPECT_FALSE(WriteTmxFiles(folder / "x.tmx", NewMap(), Sprites(), prompt, writer));
        EXPECT_EQ(prompt.errors, Names{c.mapIsAFolder ? FileOpenFailedText : FileWriteFailedText});
        EXPECT_TRUE(Contents(folder) == before) << "the old set is not whole";
    }
    // Into an empty folder, a map name that is a folder makes no file at all.
    ScratchFolder empty;
    std::filesystem::create_directory(empty / "x.tmx");
    Messages prompt;
    EXPECT_FALSE(WriteTmxFiles(empty / "x.tmx", NewMap(), Sprites(), prompt));
    EXPECT_EQ(empty.List(), Names{"x.tmx"});
    EXPECT_EQ(empty.List("x.tmx"), Names{});
}

// An old map that its owner has made read-only stops the export before any
// tileset is replaced. Root may write it anyway, so as root the export runs in
// a child process that has given up root.
TEST(TmxExport, AWriteProtectedOldMapKeepsTheWholeOldSet)
{
    ScratchFolder folder;
    WriteOldSet(folder);
    for (const std::string& name : folder.List())
        chmod((folder / name).c_str(), 0666);
    chmod((folder / "x.tmx").c_str(), 0444);
    chmod(folder.path.c_str(), 0777);
    const Files before = Contents(folder);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        struct : UserPrompt
        {
            void ShowError(const std::string&) override {}
            bool AskOkCancel(const std::string&) override { return true; }
        } silent;
        _exit(WriteTmxFiles(folder / "x.tmx", NewMap(), Sprites(), silent) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "cannot give up root to test permissions";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export went through";
    EXPECT_TRUE(Contents(folder) == before) << "the old set is not whole";
}

TEST(TmxExportDeathTest, TerminatedHalfWayTheOldSetStaysWhole)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::size_t total = BytesOfTheNewSet();
    for (const std::size_t limit : {std::size_t{10}, total / 2, total - 10}) {
        SCOPED_TRACE(limit);
        ScratchFolder folder;
        WriteOldSet(folder);
        const Files before = Contents(folder);
        const Map map = NewMap();
        EXPECT_EXIT(
            {
                RemoveTemporaryFilesOnSignals();
                Messages prompt;
                FailingWriter writer(limit, SIGTERM);
                WriteTmxFiles(folder / "x.tmx", map, Sprites(), prompt, writer);
                std::exit(0);
            },
            testing::KilledBySignal(SIGTERM), "");
        EXPECT_TRUE(Contents(folder) == before) << "the old set is not whole";
    }
}

// Parses a file as XML 1.0 with expat; empty when it is well-formed,
// otherwise expat's complaint.
std::string Xml10Problem(const std::string& bytes)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool ok =
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    std::string problem;
    if (!ok)
        problem = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return problem;
}

TEST(TmxExport, TextsAreWrittenAsXml10AndReadBackByteForByte)
{
    std::string upperHalf;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        upperHalf += static_cast<char>(byte);
    const struct
    {
        const char* name;
        std::string text;
    } texts[] = {
        {"tab and line breaks of every kind", "a\tb\r\nc\nd\re\n\n"},
        {"markup", "<a href=\"x\">&amp; ]]> 'q'</a>"},
        {"spaces at the ends and doubled", "  two  spaces  "},
        {"every byte above 0x7F, and DEL", upperHalf + "\x7f"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        ScratchFolder folder;
        Map map = TmxSampleMaps()[1].map;
        map.SetName(t.text);
        map.SetAuthor(t.text + "!");
        map.SetDescription(t.text + t.text);
        // A file name of any UTF-8 characters, as the tilesets are named after it.
        const std::string fileName = folder / "m \xc3\xbc \xf0\x9f\x97\xba.tmx";
        Messages prompt;
        ASSERT_TRUE(WriteTmxFiles(fileName, map, Sprites(), prompt));
        for (const std::string& name : folder.List()) {
            if (name.find(".png") == std::string::npos) {
                EXPECT_EQ(Xml10Problem(ReadBytesOf(folder / name)), "") << name;
            }
        }
        Map back(1, 1);
        std::string error;
        ASSERT_TRUE(ReadTmxFile(fileName, back, error)) << error;
        EXPECT_EQ(back.GetName(), map.GetName());
        EXPECT_EQ(back.GetAuthor(), map.GetAuthor());
        EXPECT_EQ(back.GetDescription(), map.GetDescription());
    }
}

// A control character other than tab and the line breaks has no form in XML
// 1.0, not even a character reference: the export is refused, naming the
// text, and nothing is written.
TEST(TmxExport, ATextXmlCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    const struct
    {
        const char* field;
        std::string text;
        const char* says;
    } cases[] = {
        {"name", "a\x01z", "The map's name holds the control character 0x01"},
        {"author", "\x1f", "The map's author holds the control character 0x1F"},
        {"description", "page\x0c", "The map's description holds the control character 0x0C"},
        {"description", std::string("a\0b", 3),
         "The map's description holds the control character 0x00"},
        {"file", "\x0b", "The file name holds the control character 0x0B"},
        {"file", "\xe9t\xe9", "The file name holds bytes that are not UTF-8"},
        {"file", "\xef\xbf\xbe", "The file name holds the character U+FFFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ScratchFolder folder;
        Map map = TmxSampleMaps()[1].map;
        const std::string field = c.field;
        if (field == "name")
            map.SetName(c.text);
        if (field == "author")
            map.SetAuthor(c.text);
        if (field == "description")
            map.SetDescription("fine\tso far\n" + c.text);
        const std::string fileName = folder / (field == "file" ? "m" + c.text + ".tmx" : "m.tmx");
        Messages prompt;
        EXPECT_FALSE(WriteTmxFiles(fileName, map, Sprites(), prompt));
        EXPECT_EQ(prompt.errors,
                  Names{std::string(c.says) + ", which a TMX map cannot hold. The map has not been "
                                              "written."});
        EXPECT_EQ(folder.List(), Names{});
    }
}

} // namespace
