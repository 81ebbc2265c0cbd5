#include "tssmap.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class Silent : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

struct Outcome
{
    int status;
    std::string out, err;
};

Outcome Tssmap(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = RunTssmap(args, out, err);
    return {status, out.str(), err.str()};
}

bool Exists(const std::string& path)
{
    std::ifstream in(path);
    return in.good();
}

class TssmapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        char pattern[] = "/tmp/tssmap-XXXXXX";
        folder = mkdtemp(pattern);
        Map map(40, 25);
        map.Fill(Tiles::Plain);
        map.SetTerrain(3, 4, Tiles::Road, true);
        map.SetTerrain(4, 4, Tiles::Road, true);
        map.SetTerrain(5, 5, Tiles::Pipe, true);
        map.SetUnit(3, 4, 500);
        map.SetName("Caf\xe9 \"one\"");
        Silent prompt;
        ASSERT_TRUE(WriteMapFile(File("big.tss"), map, prompt));
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    std::string File(const char* name) const { return folder + "/" + name; }

    std::string folder;
};

TEST_F(TssmapTest, InfoInTextAndJson)
{
    const Outcome text = Tssmap({"info", File("big.tss")});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("format: TSS\nsize: 40x25\ntileset: 0 (Normal)\n"), std::string::npos);
    EXPECT_NE(text.out.find("name: Caf\xc3\xa9 \"one\""), std::string::npos);

    const Outcome json = Tssmap({"info", File("big.tss"), "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out.rfind("{\"format\":\"TSS\",\"width\":40,\"height\":25,\"tileset\":0,"
                             "\"name\":\"Caf\xc3\xa9 \\\"one\\\"\",",
                             0),
              0u);
    // Column 3 of the terrain: plains with the road at row 4.
    EXPECT_NE(json.out.find("\"terrain\":[[0,0,"), std::string::npos);
    EXPECT_NE(json.out.find("[0,0,0,0,1,0,"), std::string::npos);
    EXPECT_NE(json.out.find("\"units\":[[65535,"), std::string::npos);
}

TEST_F(TssmapTest, ConvertAsksTheEditorsQuestions)
{
    // 40 x 25 with a pipe to TSM: tiles and cropping questions; Cancel without --yes.
    const Outcome refused = Tssmap({"convert", File("big.tss"), File("out.tsm")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Some tiles aren't compatible"), std::string::npos);
    EXPECT_FALSE(Exists(File("out.tsm")));

    const Outcome done = Tssmap({"convert", File("big.tss"), File("out.tsm"), "--yes"});
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.err.find("cropped"), std::string::npos);
    Map back(1, 1);
    Silent prompt;
    ASSERT_EQ(ReadMapFile(File("out.tsm"), back, prompt), 0);
    EXPECT_EQ(back.GetWidth(), 30);
    EXPECT_EQ(back.GetTerrain(5, 5), Tiles::Plain); // the pipe became plain in the first edition

    // A map too small for the older formats is refused, whatever --yes says.
    Map small(10, 10);
    ASSERT_TRUE(WriteMapFile(File("small.tss"), small, prompt));
    const Outcome tooSmall = Tssmap({"convert", File("small.tss"), File("small.ts2"), "--yes"});
    EXPECT_EQ(tooSmall.status, 1);
    EXPECT_FALSE(Exists(File("small.ts2")));
}

TEST_F(TssmapTest, BadArgumentsAndFilesGetAMessageAndAStatus)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{}, 1},
        {{"frobnicate"}, 1},
        {{"info"}, 1},
        {{"info", "a", "b"}, 1},
        {{"info", "--jsn", "x.tss"}, 1},
        {{"convert", "only-one"}, 1},
        {{"info", "/nonexistent/map.tss"}, 2},
        {{"convert", "/nonexistent/map.tss", "/tmp/never.tss"}, 2},
    };
    for (const Case& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_FALSE(run.err.empty()) << testing::PrintToString(c.args);
    }
    EXPECT_FALSE(Exists("/tmp/never.tss"));
    const Outcome notAMap = Tssmap({"info", File("big.tss") + "x"});
    EXPECT_EQ(notAMap.status, 2);
    EXPECT_EQ(Tssmap({"convert", File("big.tss"), folder + "/no/such/dir/out.tss"}).status, 2);
    EXPECT_EQ(Tssmap({"--help"}).status, 0);
    EXPECT_EQ(Tssmap({"info", "--help"}).status, 0);
}

} // namespace
