// TMX maps in the window: opened from the Open dialog, saved from Save As with their tilesets,
// and the map's own file, recent maps and recovery copy following them.
#include "core/formats/same_map.h"
#include "formats/map_file.h"
#include "model/tile_id.h"
#include "render/sprite_pixels.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"
#include "ui/autosave.h"
#include "ui/command_table.h"
#include "ui/map_settings_dialog.h"

#include "demo_map.h"
#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The nine files of a TMX map named after base, in a folder.
std::vector<std::string> TmxSet(const std::string& folder, const std::string& base)
{
    std::vector<std::string> files{folder + "/" + base + ".tmx"};
    for (const char* kind : {"terrain", "tall", "extras", "units"})
        for (const char* extension : {".tsx", ".png"})
            files.push_back(folder + "/" + base + "-" + kind + extension);
    return files;
}

// Answers a message box after checking how its text begins.
class AnswerBox : public wxExpectModalBase<wxMessageDialog, AnswerBox>
{
public:
    AnswerBox(const wxString& start, int answer) : start(start), answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_TRUE(box->GetMessage().StartsWith(start)) << box->GetMessage();
        return answer;
    }

private:
    wxString start;
    int answer;
};

class TmxMapsTest : public FrameInFolderTest
{
protected:
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }
    void Answer(const std::string& path, int typeIndex = 0)
    {
        chooser->answers.push_back(path);
        chooser->nextTypeIndex = typeIndex;
    }

    // A map with terrain of every sort, units, texts and a tileset other than the first.
    static Map Sample()
    {
        Map map = MakeDemoMap(30, 20);
        map.SetTileset(2);
        map.SetName("Crossing");
        map.SetAuthor("Someone");
        map.SetDescription("Two roads\nand a river.");
        map.SetModified(false);
        return map;
    }
};

TEST_F(TmxMapsTest, OpenReadsATmxMapAndShowsItAsThePainterDrawsIt)
{
    const Map sample = Sample();
    SilentPrompt prompt;
    ASSERT_TRUE(WriteTmxFiles(File("isle.tmx"), sample, SpritePixels(), prompt));

    Answer(File("isle.tmx"), 5); // the dialog's TMX entry
    Command(wxID_OPEN);
    const wxString wildcard = chooser->asked.back().wildcard;
    EXPECT_TRUE(wildcard.EndsWith("|Tessarch Series Maps (*.tss)|*.tss|TMX map (*.tmx)|*.tmx"))
        << wildcard;
    EXPECT_EQ(MapDifference(frame->GetMap(), sample), "");
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("isle.tmx")));
    EXPECT_EQ(frame->GetRecentMaps()->GetHistoryFile(0), wxString::FromUTF8(File("isle.tmx")));
    DrawPanel* view = frame->GetView();
    view->Refresh(false);
    // The paint may come late on a busy machine: wait for it, with a deadline.
    const PixelBuffer expected = MapPictureInView(view, frame->GetMap());
    for (const wxLongLong deadline = wxGetLocalTimeMillis() + 3000;
         view->GetComposed().rgb != expected.rgb && wxGetLocalTimeMillis() < deadline;
         wxMilliSleep(10)) {
        Yield();
        view->Update();
    }
    EXPECT_EQ(view->GetComposed().rgb, expected.rgb);

    // A TMX map it cannot read is refused with the reason, and the map stays.
    std::ofstream(File("broken.tmx")) << "<?xml version=\"1.0\"?><map";
    Answer(File("broken.tmx"), 5);
    wxTEST_DIALOG(Command(wxID_OPEN), AnswerBox("Failed to open the selected file.\n" +
                                                    wxString::FromUTF8(File("broken.tmx")) + ": ",
                                                wxID_OK));
    EXPECT_EQ(MapDifference(frame->GetMap(), sample), "");
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("isle.tmx")));
}

// Save As TMX writes the set tssmap convert writes; the map reads back the same, and Save, the
// recent maps and the recovery copy follow the TMX file.
TEST_F(TmxMapsTest, SaveAsTmxWritesTheMapWithItsTilesetsAndSaveFollowsIt)
{
    frame->GetDocument().TakeOver(Sample());
    Answer(File("isle"), 4); // a name without extension, the TMX entry
    Command(wxID_SAVEAS);
    EXPECT_EQ(chooser->asked.back().wildcard,
              "Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
              "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr|"
              "TMX map (*.tmx)|*.tmx");
    EXPECT_FALSE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("isle.tmx")));
    EXPECT_EQ(frame->GetRecentMaps()->GetHistoryFile(0), wxString::FromUTF8(File("isle.tmx")));

    ASSERT_TRUE(wxFileName::Mkdir(File("convert")));
    SilentPrompt prompt;
    ASSERT_TRUE(WriteTmxFiles(File("convert/isle.tmx"), Sample(), SpritePixels(), prompt));
    const std::vector<std::string> written = TmxSet(folder, "isle");
    const std::vector<std::string> converted = TmxSet(folder + "/convert", "isle");
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(ReadBytes(written[i]), ReadBytes(converted[i])) << written[i];

    Map back(1, 1);
    std::string error;
    ASSERT_TRUE(ReadTmxFile(File("isle.tmx"), back, error)) << error;
    EXPECT_EQ(MapDifference(back, Sample()), "");

    // An edit: the recovery copy belongs to the TMX file, and Save writes TMX there.
    frame->GetDocument().PushUndo();
    frame->GetMap().SetTerrain(0, 0, Tiles::Wood, true);
    frame->GetAutosave().WriteNow();
    frame->GetAutosave().Flush();
    const std::string copy = frame->GetAutosave().GetCopyPath();
    EXPECT_NE(ReadBytes(copy).find(File("isle.tmx")), std::string::npos);
    Command(wxID_SAVE);
    EXPECT_FALSE(frame->GetMap().IsModified());
    ASSERT_TRUE(ReadTmxFile(File("isle.tmx"), back, error)) << error;
    EXPECT_EQ(back.GetTerrain(0, 0), Tiles::Wood);
    frame->GetAutosave().Flush();
    EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(copy)));
}

// A map wider than a TSS file holds: Map Settings says it saves as TMX only, TSS refuses and
// points to TMX, and TMX saves it.
TEST_F(TmxMapsTest, AMap300WideFromMapSettingsSavesAsTmx)
{
    const auto widen = [](MapSettingsDialog* dialog) {
        wxStaticCast(dialog->FindWindow(0), wxSpinCtrl)->SetValue(300);
        wxStaticCast(dialog->FindWindow(1), wxSpinCtrl)->SetValue(20);
    };
    wxTEST_DIALOG(Command(CommandId::MapSettings), Press<MapSettingsDialog>(wxID_OK, widen),
                  AnswerBox("A map wider or higher than 255 tiles can be saved only as a TMX map "
                            "(*.tmx).",
                            wxID_OK));
    ASSERT_EQ(frame->GetMap().GetWidth(), 300);
    ASSERT_EQ(frame->GetMap().GetHeight(), 20);

    Answer(File("wide.tss"));
    wxTEST_DIALOG(Command(wxID_SAVEAS),
                  AnswerBox("The map dimensions are larger than 255x255, the largest size a TSS "
                            "map can hold. The map has not been saved. Save it as a TMX map",
                            wxID_OK));
    EXPECT_FALSE(wxFileName::Exists(File("wide.tss")));
    EXPECT_TRUE(frame->GetMap().IsModified());

    Answer(File("wide.tmx"));
    Command(wxID_SAVEAS);
    EXPECT_FALSE(frame->GetMap().IsModified());
    Map back(1, 1);
    std::string error;
    ASSERT_TRUE(ReadTmxFile(File("wide.tmx"), back, error)) << error;
    EXPECT_EQ(MapDifference(back, frame->GetMap()), "");
}

// Tiles put down as fixed variants that look as the auto-connection draws them are named before
// a TMX map is written: Cancel writes nothing, OK writes and keeps the work unsaved.
TEST_F(TmxMapsTest, FixedVariantsTmxCannotKeepAreNamedBeforeSaving)
{
    Map map(6, 4);
    map.Fill(Tiles::Plain);
    const std::pair<int, int> roads[] = {{1, 1}, {2, 1}, {2, 2}};
    for (const auto& [x, y] : roads)
        map.SetTerrain(x, y, Tiles::Road, false);
    const TileId corner = map.GetDisplay(2, 1);
    ASSERT_NE(corner, Tiles::Road);
    map.SetTerrain(2, 1, corner, false);
    frame->GetDocument().TakeOver(map);

    const wxString named = "Some tiles are fixed variants that a TMX map cannot keep";
    Answer(File("roads.tmx"));
    wxTEST_DIALOG(Command(wxID_SAVEAS), AnswerBox(named, wxID_CANCEL));
    EXPECT_FALSE(wxFileName::Exists(File("roads.tmx")));
    EXPECT_FALSE(wxFileName::Exists(File("roads-terrain.tsx")));
    EXPECT_FALSE(frame->GetFileName().IsOk());

    Answer(File("roads.tmx"));
    wxTEST_DIALOG(
        Command(wxID_SAVEAS),
        AnswerBox(named + wxString(": reading the map back gives each the plain kind, "
                                   "which is drawn the same. The tiles: Road (X: 3, Y: 2)."),
                  wxID_OK));
    EXPECT_TRUE(wxFileName::Exists(File("roads.tmx")));
    EXPECT_TRUE(frame->GetMap().IsModified());
    EXPECT_EQ(frame->GetFileName().GetFullPath(), wxString::FromUTF8(File("roads.tmx")));
}

} // namespace
