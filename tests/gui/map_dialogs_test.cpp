/*
 * Checks the Map Information, Map Settings, Map Status and Preferences dialogs on their own, each
 * built with no parent over a local Map or the global editor config. Every test runs in a fresh
 * temporary working directory, so the preferences file exists only if a dialog wrote it. Helpers
 * play the user: Click sends a button event, Dismiss turns a dialog down in three ways, and
 * ClickOk also answers the size warnings through a testing modal hook. ExpectLayout compares each
 * dialog's children, in creation order, against a table. Dialogs are registered with Keep, and
 * TearDown destroys those left and runs idle processing before removing the directory.
 */
#include "ui/map_information_dialog.h"
#include "ui/map_settings_dialog.h"
#include "ui/map_status_dialog.h"
#include "ui/preferences_dialog.h"

#include "model/app_identity.h"
#include "model/editor_config.h"
#include "model/map.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The size warnings indexed by level: the first three are triggered by the map's area, and index 3
// is the notice for a side over 255. ExpectSizeWarning compares the shown message with its entry
// exactly, so any change in wording breaks these tests.
const char* const Warnings[] = {
    "The selected values for width and height may cause slowness and excessive memory usage.",
    "The selected values for width and height will cause slowness and excessive memory usage, "
    "and should not be used in old computers.",
    "The selected values for width and height WILL cause slowness and excessive memory usage, "
    "and must not be used in old computers.\nThe program may crash and display slow "
    "reactions.\n\nPlease make sure you know what you are doing before continuing.",
    "A map wider or higher than 255 tiles can be saved only as a TMX map (*.tmx).",
};

// Answers one size warning with OK or Cancel after checking its text, caption, buttons and icon.
class ExpectSizeWarning : public wxExpectModalBase<wxMessageDialog, ExpectSizeWarning>
{
public:
    // level indexes Warnings. answer is the button id returned as if it had been pressed: wxID_OK
    // lets the OK handler go on, while wxID_CANCEL stops it.
    ExpectSizeWarning(int level, int answer) : level(level), answer(answer) {}

protected:
    // Runs when the message box would be shown modally, and the returned id becomes its result.
    // EXPECT is used rather than ASSERT, so a mismatch is recorded but the answer is still given
    // and the dialog under test is not left waiting.
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage(), Warnings[level]);
        EXPECT_EQ(box->GetCaption(), "Tessarch Series Map Editor");
        const long style = box->GetMessageDialogStyle();
        // Masks off every style bit except the button flags, so only OK plus Cancel passes. A
        // Yes/No box fails even if it also carries OK.
        EXPECT_EQ(style & (wxOK | wxCANCEL | wxYES_NO), wxOK | wxCANCEL);
        // Only level 2, the strongest wording, must carry the error icon; every other level must
        // carry the information icon.
        EXPECT_EQ(style & wxICON_MASK, level == 2 ? wxICON_ERROR : wxICON_INFORMATION);
        return answer;
    }

private:
    int level;
    int answer;
};

// Sends wxEVT_BUTTON through the button's own event handler, as a mouse click would. The dialog's
// handlers therefore run before this returns, and any modal box they open must already be expected
// by a hook.
void Click(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    // An ASSERT in a void helper returns only from the helper; the calling test records the
    // failure and carries on.
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Clicks OK and answers the size warnings in turn (wxID_OK or wxID_CANCEL); every warning
// must appear, and no other. The warnings are those of the levels given, by default the
// first ones in their order.
void ClickOk(wxWindow* dialog, const std::vector<int>& answers = {}, std::vector<int> levels = {})
{
    // The hook is installed only for the length of this call. The file, line and name identify
    // this call in any failure message.
    wxTestingModalHook hook(__FILE__, __LINE__, "ClickOk");
    // Supplies default levels for answers that have none. For example, three answers with no
    // levels give levels 0, 1 and 2, while three answers with levels {3, 0, 1} add nothing. Levels
    // beyond the number of answers are never used.
    for (std::size_t level = levels.size(); level < answers.size(); ++level)
        levels.push_back(static_cast<int>(level));
    std::vector<ExpectSizeWarning> expected;
    // The hook's AddExpectation keeps a reference to each element. Reserving the full size up
    // front means no element moves once it exists, and the vector lives until the check below.
    expected.reserve(answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i)
        expected.emplace_back(levels[i], answers[i]);
    // All expectations are queued before the click, and the hook meets them in the order added,
    // which fixes the order of the warnings.
    for (const ExpectSizeWarning& e : expected)
        hook.AddExpectation(e);
    Click(dialog, wxID_OK);
    // Fails if the OK handler stopped before every queued warning was shown. This happens when a
    // Cancel ends the chain early but more answers were supplied.
    hook.CheckUnmetExpectations();
}

// The three ways to turn a dialog down.
enum class Dismissal
{
    CancelButton,
    Escape,
    // The title bar's close box, reached through Close(), which sends a close event to the dialog.
    CloseBox,
};

// Each way must end with the return code wxID_CANCEL and deferred destruction, which the
// turned-down tests check through Finished.
void Dismiss(wxDialog* dialog, Dismissal how)
{
    switch (how) {
    case Dismissal::CancelButton:
        Click(dialog, wxID_CANCEL);
        break;
    case Dismissal::Escape: {
        // wxDialog treats an Escape that arrives as a char-hook event like a press of its cancel
        // button. Processing the event on the dialog itself needs no focused control.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(dialog);
        dialog->ProcessWindowEvent(key);
        break;
    }
    case Dismissal::CloseBox:
        dialog->Show(); // the toolkit ignores closing a dialog that was never shown
        // Close sends a close event, and what the dialog does with it is what the callers then
        // check.
        dialog->Close();
        break;
    }
}

// Each turned-down test loops over this array, so all three ways face the same checks.
const Dismissal AllDismissals[] = {Dismissal::CancelButton, Dismissal::Escape, Dismissal::CloseBox};

// Both conditions must hold. A dialog that is only hidden fails, and so does one scheduled for
// destruction but still shown.
bool Finished(wxDialog* dialog)
{
    return wxTheApp->IsScheduledForDestruction(dialog) && !dialog->IsShown();
}

// A map of Plain with the given terrain-layer tiles.
Map PlainMap(int width, int height, const std::vector<std::pair<wxPoint, int>>& tiles = {})
{
    // The whole map is set to Plain first, so only the listed cells differ from it.
    Map map(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            map.SetTerrain(x, y, Tiles::Plain, false);
    // A later entry for the same cell overwrites an earlier one.
    for (const auto& [cell, id] : tiles)
        map.SetTerrain(cell.x, cell.y, id, false);
    // The flag is cleared after all the edits, so a test can tell whether the dialog itself marked
    // the map modified.
    map.SetModified(false);
    return map;
}

// Every control lies whole inside the client area and none covers another (group boxes hold
// controls, and lines may cross).
void ExpectWholeAndApart(wxWindow* dialog)
{
    // The client area in the dialog's own coordinates, the same ones in which child positions are
    // given.
    const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
    std::vector<wxWindow*> controls;
    // Group boxes must still lie inside the client area; they are left out only of the overlap
    // list, because they surround other controls.
    for (wxWindow* child : dialog->GetChildren()) {
        EXPECT_TRUE(client.Contains(child->GetRect()))
            << child->GetLabel() << " at " << child->GetRect().x << "," << child->GetRect().y << " "
            << child->GetRect().width << "x" << child->GetRect().height
            << " outside the client area " << client.width << "x" << client.height;
        if (!wxDynamicCast(child, wxStaticBox))
            controls.push_back(child);
    }
    // Each unordered pair is compared once, since j starts just past i.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            // Two static lines may cross each other, but a line that covers any other control
            // still fails.
            if (wxDynamicCast(controls[i], wxStaticLine) &&
                wxDynamicCast(controls[j], wxStaticLine))
                continue;
            // wxRect's right edge is x + width - 1. Two controls that sit edge to edge, one
            // starting where the other ends, therefore do not count as intersecting.
            EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
                << "\"" << controls[i]->GetLabel() << "\" (" << controls[i]->GetId()
                << ") covers \"" << controls[j]->GetLabel() << "\" (" << controls[j]->GetId()
                << ")";
        }
    }
}

// AnyId and Free share the same value, but AnyId is only compared with ids and Free only with x,
// width and height, so they never clash.
constexpr int AnyId = INT_MIN;   // an id the toolkit chose
constexpr int Free = INT_MIN;    // a size or position the toolkit chose
// Worked example: x = FromRight - 160 = -1160 becomes clientWidth - 1160 + 1000 = clientWidth -
// 160. With a 350-wide client, OK must sit at 190 and Cancel at 270, ending 10 pixels short of the
// edge.
constexpr int FromRight = -1000; // x = client width + (x - FromRight)

// One row of a dialog's layout table: the controls in creation (and tab) order.
struct Control
{
    // Checked with IsKindOf, so a control of a derived class also passes.
    wxClassInfo* type;
    const char* label; // nullptr: not checked
    // AnyId requires only a negative id, the kind wx assigns to windows created with wxID_ANY.
    int id;
    // Either an absolute client x or, when below zero, an offset from the right edge through
    // FromRight. No row checks y.
    int x;
    int width;
    int height;
};

// Checks the title, the name and a fixed-size style, then compares each child with the table row
// at the same index, and ends with the containment and overlap checks.
void ExpectLayout(wxDialog* dialog, const char* title, const std::vector<Control>& table)
{
    EXPECT_EQ(dialog->GetTitle(), title);
    // "dialog" is the name wx gives a dialog created without an explicit name.
    EXPECT_EQ(dialog->GetName(), "dialog");
    // Requires the whole default dialog style but no resize border, so the dialog keeps its size.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & (wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
              wxDEFAULT_DIALOG_STYLE);
    const wxWindowList& children = dialog->GetChildren();
    // A count mismatch stops here, before children are paired with the wrong rows.
    ASSERT_EQ(children.size(), table.size());
    const int clientWidth = dialog->GetClientSize().x;
    // The children list is in creation order, which is also the tab order the tables are written
    // in.
    std::size_t i = 0;
    for (wxWindow* child : children) {
        const Control& c = table[i++];
        // i has already been incremented, so the trace numbers controls from 1.
        SCOPED_TRACE(testing::Message() << "control " << i << " " << (c.label ? c.label : ""));
        EXPECT_TRUE(child->IsKindOf(c.type)) << child->GetClassInfo()->GetClassName();
        if (c.label) {
            EXPECT_EQ(child->GetLabel(), c.label);
        }
        if (c.id == AnyId) {
            EXPECT_LT(child->GetId(), 0);
        } else {
            EXPECT_EQ(child->GetId(), c.id);
        }
        // Free is itself negative, so it must be ruled out before the c.x < 0 test picks the
        // right-edge form.
        if (c.x != Free) {
            EXPECT_EQ(child->GetPosition().x, c.x < 0 ? clientWidth + c.x - FromRight : c.x);
        }
        if (c.width != Free) {
            EXPECT_EQ(child->GetSize().x, c.width);
        }
        if (c.height != Free) {
            EXPECT_EQ(child->GetSize().y, c.height);
        }
    }
    ExpectWholeAndApart(dialog);
}

// Returns the radio button at index tileset among all the children, counted in creation order, or
// nullptr if there are fewer. The callers here pass 0 to 5 and use the result directly.
wxRadioButton* TilesetRadio(wxWindow* dialog, int tileset)
{
    int n = 0;
    // All six tileset radios share id 2, so they are picked by position rather than through
    // FindWindow.
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* radio = wxDynamicCast(child, wxRadioButton)) {
            if (n++ == tileset)
                return radio;
        }
    }
    return nullptr;
}

// FindWindow searches the dialog's descendants by id. The dynamic cast gives nullptr both when no
// window has that id and when the window found is of another class.
template <typename T> T* Find(wxWindow* dialog, int id)
{
    T* control = wxDynamicCast(dialog->FindWindow(id), T);
    // EXPECT rather than ASSERT, because the helper returns a value. The failure is recorded and
    // nullptr is handed back.
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Each test runs in an empty working directory, where the preferences file is written.
class MapDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitAppIdentity();
        // Every test starts from the default config. Several tests rely on its values: a default
        // width of 30, a volume of 50 and the author "[unknown]".
        TheEditorConfig() = EditorConfig{};
        // Saved so that TearDown can step back out before the temporary directory is deleted.
        previousDir = fs::current_path();
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern is passed as a writable
        // buffer. A nullptr result means no directory was made.
        std::string pattern = (fs::temp_directory_path() / "tss-dialogs-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        // Relative paths such as TSSMapEditor.ini now resolve inside the fresh directory.
        fs::current_path(dir);
    }

    void TearDown() override
    {
        // Dialogs already scheduled are left to deferred destruction rather than being destroyed a
        // second time.
        for (wxDialog* dialog : dialogs) {
            if (!wxTheApp->IsScheduledForDestruction(dialog))
                dialog->Destroy();
        }
        // Idle processing is where wx deletes the objects scheduled for destruction, so every kept
        // dialog is gone before the directory and config are reset.
        wxTheApp->ProcessIdle();
        // The directory is left before it is removed, so the process never sits in a deleted
        // directory.
        fs::current_path(previousDir);
        fs::remove_all(dir);
        // Reset again, so a config changed by a dialog's OK does not leak into the next test.
        TheEditorConfig() = EditorConfig{};
    }

    // Registers the dialog for TearDown and returns the same pointer, so creating and keeping a
    // dialog fit in one expression.
    template <typename T> T* Keep(T* dialog)
    {
        dialogs.push_back(dialog);
        return dialog;
    }

    // Reads the whole preferences file in binary mode, so newlines and bytes compare exactly as
    // written. A missing file yields an empty string.
    static std::string ReadIni()
    {
        std::ifstream in("TSSMapEditor.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Used after a Cancel or a dismissal to show that no file was written.
    static bool IniExists() { return fs::exists("TSSMapEditor.ini"); }

    std::vector<wxDialog*> dialogs;
    fs::path previousDir;
    fs::path dir;
};

// Stands in for the user of a dialog shown with ShowModal: clicks one of its buttons.
template <typename T> class ExpectClick : public wxExpectModalBase<T, ExpectClick<T>>
{
public:
    // button is the id clicked while the dialog would be shown modally.
    explicit ExpectClick(int button) : button(button) {}

protected:
    // The click ends the dialog through its own handler, which sets the return code. Returning
    // that code makes ShowModal's result match what the click did.
    int OnInvoked(T* dialog) const override
    {
        Click(dialog, button);
        return dialog->GetReturnCode();
    }

private:
    int button;
};

TEST_F(MapDialogsTest, ShowModalLeavesTheDialogToDeferredDestruction)
{
    Map map(30, 20);
    map.SetModified(false);
    auto* information = Keep(new MapInformationDialog(nullptr, &map));
    int result = 0;
    // The result is assigned inside wxTEST_DIALOG, so ShowModal's return value can be checked
    // afterwards.
    wxTEST_DIALOG(result = information->ShowModal(), ExpectClick<MapInformationDialog>(wxID_OK));
    EXPECT_EQ(result, wxID_OK);
    // OK marks the map modified even though no field changed.
    EXPECT_TRUE(map.IsModified());
    // ShowModal does not delete the dialog; it leaves it scheduled for deferred destruction.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(information));

    // However it ended, even without a click.
    auto* status = Keep(new MapStatusDialog(nullptr, &map));
    // Ended through the expectation alone, with no click on any button.
    wxTEST_DIALOG(result = status->ShowModal(),
                  wxExpectDismissableModal<MapStatusDialog>(wxID_CANCEL));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(status));
}

// ---------------------------------------------------------------- Map Information

TEST_F(MapDialogsTest, InformationLayout)
{
    Map map(30, 20);
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    // Three label and field rows, with labels at x 10 and fields 240 wide at x 100, the
    // description field 140 high. OK and Cancel are 70 x 25, placed 160 and 80 from the right
    // edge.
    ExpectLayout(dialog, "Map Information",
                 {
                     {wxCLASSINFO(wxStaticText), "Map name:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxTextCtrl), nullptr, 0, 100, 240, Free},
                     {wxCLASSINFO(wxStaticText), "Author:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxTextCtrl), nullptr, 1, 100, 240, Free},
                     {wxCLASSINFO(wxStaticText), "Description:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxTextCtrl), nullptr, 2, 100, 240, 140},
                     {wxCLASSINFO(wxButton), "&OK", wxID_OK, FromRight - 160, 70, 25},
                     {wxCLASSINFO(wxButton), "&Cancel", wxID_CANCEL, FromRight - 80, 70, 25},
                 });
    // 350 = 100 + 240 + a 10-pixel margin on the right.
    EXPECT_EQ(dialog->GetClientSize().x, 350);
    EXPECT_GE(dialog->GetClientSize().y, 250);
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, 2)->IsMultiLine());
}

TEST_F(MapDialogsTest, InformationEditsTheThreeTextsInWindows1252)
{
    Map map(30, 20);
    // The map holds single bytes. The fields must show them as the characters spelled in UTF-8
    // below, including the 0x80 byte as U+20AC.
    map.SetName("Caf\xE9 Island");
    map.SetAuthor("Zo\xEB");
    map.SetDescription("Line one\nLine two \x80");
    map.SetModified(false);
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    auto* name = Find<wxTextCtrl>(dialog, 0);
    auto* author = Find<wxTextCtrl>(dialog, 1);
    auto* description = Find<wxTextCtrl>(dialog, 2);
    EXPECT_EQ(name->GetValue(), wxString::FromUTF8("Caf\u00e9 Island"));
    EXPECT_EQ(author->GetValue(), wxString::FromUTF8("Zo\u00eb"));
    EXPECT_EQ(description->GetValue(), wxString::FromUTF8("Line one\nLine two \u20ac"));

    // ChangeValue sends no text event, so nothing but the OK handler reads these values.
    name->ChangeValue(wxString::FromUTF8("\u00c5land"));
    // An empty author is allowed and is stored as empty.
    author->ChangeValue(wxString());
    description->ChangeValue("First\nSecond\n\nFourth");
    // No answers are given, so any warning appearing here fails the test.
    ClickOk(dialog);
    EXPECT_TRUE(Finished(dialog));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(map.GetName(), "\xC5land");
    EXPECT_EQ(map.GetAuthor(), "");
    EXPECT_EQ(map.GetDescription(), "First\nSecond\n\nFourth");
    EXPECT_TRUE(map.IsModified());
}

TEST_F(MapDialogsTest, InformationOkWithoutChangesStillMarksTheMapModified)
{
    Map map(30, 20);
    map.SetModified(false);
    // The name a new map starts with, kept to show that OK stores it unchanged.
    const std::string name = map.GetName();
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    ClickOk(dialog);
    EXPECT_EQ(map.GetName(), name);
    EXPECT_TRUE(map.IsModified());
}

// Answers the warning about characters a map file cannot hold, after checking that it names
// the given lines in order, one under the other, and nothing else.
class ExpectCharacterWarning : public wxExpectModalBase<wxMessageDialog, ExpectCharacterWarning>
{
public:
    // named holds the lines expected under the header, in order. answer is the button id returned
    // for the box.
    ExpectCharacterWarning(std::vector<const char*> named, int answer)
        : named(std::move(named)), answer(answer)
    {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        // The header, followed by one named line for each field that holds unstorable characters.
        wxString expected =
            "These characters cannot be stored in a map file and will be saved as \"?\":";
        for (const char* line : named)
            expected += "\n" + wxString::FromUTF8(line);
        EXPECT_EQ(box->GetMessage(), expected);
        EXPECT_EQ(box->GetCaption(), "Tessarch Series Map Editor");
        // Only the buttons are checked here, not the icon.
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO), wxOK | wxCANCEL);
        return answer;
    }

private:
    std::vector<const char*> named;
    int answer;
};

TEST_F(MapDialogsTest, InformationWarnsOfEveryCharacterAFileCannotHold)
{
    // texts are what is typed into the name, author and description fields, and stored is what
    // each must hold after OK.
    struct Case
    {
        const char* texts[3];
        std::vector<const char*> named; // in the warning, in this order
        const char* stored[3];
    };
    const Case cases[] = {
        {{"Snow\u2603man \u0141", "Zo\u00eb", ""},
         {"Map name: \"\u2603\" (U+2603), \"\u0141\" (U+0141)"},
         {"Snow?man ?", "Zo\xEB", ""}},
        {{"", "\u0141ukasz \u20ac", "one\ntwo \U0001F600"},
         {"Author: \"\u0141\" (U+0141)", "Description: \"\U0001F600\" (U+1F600)"},
         {"", "?ukasz \x80", "one\ntwo ?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        Map map(30, 20);
        map.SetModified(false);
        auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
        for (int field = 0; field < 3; ++field)
            Find<wxTextCtrl>(dialog, field)->ChangeValue(wxString::FromUTF8(c.texts[field]));
        // Cancel in the warning returns to the dialog: it stays open and the map stays unmodified.
        wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectCharacterWarning(c.named, wxID_CANCEL));
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
        EXPECT_FALSE(map.IsModified());

        // The same click answered with OK closes the dialog and stores the texts with their '?'.
        wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectCharacterWarning(c.named, wxID_OK));
        EXPECT_TRUE(Finished(dialog));
        const std::string texts[] = {map.GetName(), map.GetAuthor(), map.GetDescription()};
        for (int field = 0; field < 3; ++field)
            EXPECT_EQ(texts[field], c.stored[field]);
    }
}

TEST_F(MapDialogsTest, InformationKeepsAtMost102400DescriptionCharacters)
{
    // In lines: GTK takes minutes to lay out one unbroken line of this length.
    std::string text;
    // Each line is 80 characters, and 1280 lines make exactly 102400, so the resize changes
    // nothing with this line length.
    while (text.size() < 102400)
        text += std::string(79, 'a') + "\n";
    text.resize(102400);
    Map map(30, 20);
    // One character past the limit.
    map.SetDescription(text + "b");
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    ClickOk(dialog);
    // Only the extra "b" is dropped.
    EXPECT_EQ(map.GetDescription(), text);
}

TEST_F(MapDialogsTest, NameAndAuthorFieldsRefuseA51stCharacter)
{
    Map map(30, 20);
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    for (int id : {0, 1}) {
        auto* field = Find<wxTextCtrl>(dialog, id);
        // 50 characters fill the field to its limit.
        field->ChangeValue(wxString('x', 50));
        // WriteText inserts as typing would, so the field's limit refuses the 51st character.
        field->WriteText("y");
        EXPECT_EQ(field->GetValue(), wxString('x', 50)) << id;
    }
}

TEST_F(MapDialogsTest, LongerTextsFromAFileSurviveOk)
{
    Map map(30, 20);
    // Texts longer than the fields accept from typing, as a loaded file may hold.
    map.SetName(std::string(60, 'n'));
    map.SetAuthor(std::string(51, 'a'));
    auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
    auto* author = Find<wxTextCtrl>(dialog, 1);
    // The extra "z" at the end of the 51-character author is refused like any typed character past
    // the limit.
    author->SetInsertionPointEnd();
    author->WriteText("z");
    ClickOk(dialog);
    EXPECT_EQ(map.GetName(), std::string(60, 'n'));
    // OK stores the full 60 and 51 characters without cutting them to 50.
    EXPECT_EQ(map.GetAuthor(), std::string(51, 'a'));
}

TEST_F(MapDialogsTest, InformationTurnedDownChangesNothing)
{
    for (Dismissal how : AllDismissals) {
        Map map(30, 20);
        map.SetModified(false);
        auto* dialog = Keep(new MapInformationDialog(nullptr, &map));
        // The change is typed but must never be stored.
        Find<wxTextCtrl>(dialog, 0)->ChangeValue("Changed");
        Dismiss(dialog, how);
        EXPECT_TRUE(Finished(dialog)) << static_cast<int>(how);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        // "[untitled]" is the name a new Map(30, 20) starts with, according to this expectation.
        EXPECT_EQ(map.GetName(), "[untitled]");
        EXPECT_FALSE(map.IsModified());
    }
}

// ---------------------------------------------------------------- Map Settings

TEST_F(MapDialogsTest, SettingsLayout)
{
    Map map(30, 20);
    auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
    // The right column's x is measured from the second radio and used in the table, so only the
    // two-column shape is fixed, not its exact position.
    const int right = TilesetRadio(dialog, 1)->GetPosition().x;
    EXPECT_GE(right, 100);
    // Width and height spin controls, a separator, then six tileset radios sharing id 2. Even
    // tilesets sit at x 30 and odd ones in the measured right column.
    ExpectLayout(dialog, "Map Settings",
                 {
                     {wxCLASSINFO(wxStaticText), "Width:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxSpinCtrl), nullptr, 0, 70, Free, Free},
                     {wxCLASSINFO(wxStaticText), "Height:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxSpinCtrl), nullptr, 1, 70, Free, Free},
                     {wxCLASSINFO(wxStaticLine), nullptr, AnyId, 5, Free, 1},
                     {wxCLASSINFO(wxStaticText), "Tileset:", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "Normal", 2, 30, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "Snow", 2, right, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "Desert", 2, 30, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "Wasteland", 2, right, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "TS1", 2, 30, Free, Free},
                     {wxCLASSINFO(wxRadioButton), "TS2", 2, right, Free, Free},
                     {wxCLASSINFO(wxButton), "&OK", wxID_OK, FromRight - 160, 70, 25},
                     {wxCLASSINFO(wxButton), "&Cancel", wxID_CANCEL, FromRight - 80, 70, 25},
                 });
    EXPECT_GE(dialog->GetClientSize().x, 200);
    EXPECT_GE(dialog->GetClientSize().y, 200);
    for (int id : {0, 1}) {
        auto* spin = Find<wxSpinCtrl>(dialog, id);
        EXPECT_GE(spin->GetSize().x, 60);
        // The range runs from 1 to 10000, which also bounds any typed value.
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 10000);
    }
}

TEST_F(MapDialogsTest, SettingsShowTheMapAndStoreWhatIsChosen)
{
    Map map(45, 33);
    // Tileset 3 must check the fourth radio, Wasteland, and no other.
    map.SetTileset(3);
    map.SetModified(false);
    auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
    EXPECT_EQ(Find<wxSpinCtrl>(dialog, 0)->GetValue(), 45);
    EXPECT_EQ(Find<wxSpinCtrl>(dialog, 1)->GetValue(), 33);
    for (int tileset = 0; tileset < 6; ++tileset)
        EXPECT_EQ(TilesetRadio(dialog, tileset)->GetValue(), tileset == 3) << tileset;

    Find<wxSpinCtrl>(dialog, 0)->SetValue(31);
    Find<wxSpinCtrl>(dialog, 1)->SetValue("99999"); // typed; the spin control keeps its range
    TilesetRadio(dialog, 5)->SetValue(true);
    // Worked example: 31 x 10000 = 310000 cells and a height over 255. The notice at level 3 comes
    // first, then levels 0 and 1, but not level 2.
    ClickOk(dialog, {wxID_OK, wxID_OK, wxID_OK}, {3, 0, 1});
    EXPECT_TRUE(Finished(dialog));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(map.GetWidth(), 31);
    // The typed 99999 has been held at the maximum of 10000.
    EXPECT_EQ(map.GetHeight(), 10000);
    // The sixth radio, TS2, stores tileset 5.
    EXPECT_EQ(map.GetTileset(), 5);
    EXPECT_TRUE(map.IsModified());
}

TEST_F(MapDialogsTest, SettingsOkWithoutChangesStillMarksTheMapModified)
{
    Map map(30, 20);
    map.SetModified(false);
    auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
    // 30 x 20 raises no warning, so none is expected.
    ClickOk(dialog);
    EXPECT_EQ(map.GetWidth(), 30);
    EXPECT_EQ(map.GetTileset(), 0);
    EXPECT_TRUE(map.IsModified());
}

TEST_F(MapDialogsTest, SettingsShowATilesetNoButtonNamesAsNormal)
{
    Map map(30, 20);
    // No radio stands for tileset 9, so the dialog falls back to the first radio, Normal.
    map.SetTileset(9);
    auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
    EXPECT_TRUE(TilesetRadio(dialog, 0)->GetValue());
    for (int tileset = 1; tileset < 6; ++tileset)
        EXPECT_FALSE(TilesetRadio(dialog, tileset)->GetValue());
}

// The warning that no file can hold the map comes first, before the user has learned to press
// OK on the warnings about slowness.
TEST_F(MapDialogsTest, SettingsWarnOfAMapNoFileHoldsFirstThenInUpToThreeSteps)
{
    struct Case
    {
        int width, height;
        std::vector<int> warnings; // their levels, in order
    };
    // Worked through the table: 99x101 = 9999 cells raises nothing, while 100x100 = 10000 raises
    // level 0. 255x255 = 65025 raises only level 0, yet a side of 256 brings level 3 even on 2560
    // cells. 500x500 = 250000 adds level 1, and 1000x1000 = 1000000 adds level 2, while 999x1000 =
    // 999000 does not.
    const Case cases[] = {
        {99, 101, {}},         {100, 100, {0}},        {499, 500, {3, 0}},
        {255, 255, {0}},       {256, 10, {3}},         {10, 256, {3}},
        {500, 500, {3, 0, 1}}, {999, 1000, {3, 0, 1}}, {1000, 1000, {3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Map map(30, 20);
        auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
        Find<wxSpinCtrl>(dialog, 0)->SetValue(c.width);
        Find<wxSpinCtrl>(dialog, 1)->SetValue(c.height);
        // Every warning is answered with OK, and the list of levels also fixes the order in which
        // they appear.
        ClickOk(dialog, std::vector<int>(c.warnings.size(), wxID_OK), c.warnings);
        EXPECT_TRUE(Finished(dialog));
        EXPECT_EQ(map.GetWidth(), c.width);
        EXPECT_EQ(map.GetHeight(), c.height);
    }
}

TEST_F(MapDialogsTest, CancelInASizeWarningKeepsTheSettingsOpen)
{
    Map map(30, 20);
    map.SetModified(false);
    auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
    Find<wxSpinCtrl>(dialog, 0)->SetValue(1000);
    Find<wxSpinCtrl>(dialog, 1)->SetValue(1000);
    TilesetRadio(dialog, 2)->SetValue(true);
    // 1000 x 1000 would go on to level 2, but Cancel on level 1 ends the chain. A fourth
    // expectation would therefore be left unmet.
    ClickOk(dialog, {wxID_OK, wxID_OK, wxID_CANCEL}, {3, 0, 1}); // and no fourth warning

    // The dialog stays open, the map is untouched, and the typed size and the chosen tileset
    // remain for another try.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_EQ(map.GetWidth(), 30);
    EXPECT_EQ(map.GetHeight(), 20);
    EXPECT_EQ(map.GetTileset(), 0);
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(Find<wxSpinCtrl>(dialog, 0)->GetValue(), 1000);
    EXPECT_TRUE(TilesetRadio(dialog, 2)->GetValue());

    // A map no file can hold: Cancel keeps the dialog too, and the user may still go on.
    Find<wxSpinCtrl>(dialog, 1)->SetValue(9);
    // 1000 x 9 = 9000 cells is under the first area warning, so only the notice about a side over
    // 255 appears.
    ClickOk(dialog, {wxID_CANCEL}, {3});
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_EQ(map.GetWidth(), 30);
    // OK on that same notice closes the dialog and stores the size together with the tileset
    // chosen before the first attempt.
    ClickOk(dialog, {wxID_OK}, {3});
    EXPECT_TRUE(Finished(dialog));
    EXPECT_EQ(map.GetWidth(), 1000);
    EXPECT_EQ(map.GetHeight(), 9);
    EXPECT_EQ(map.GetTileset(), 2);
}

TEST_F(MapDialogsTest, SettingsTurnedDownChangeNothing)
{
    for (Dismissal how : AllDismissals) {
        Map map(30, 20);
        map.SetModified(false);
        auto* dialog = Keep(new MapSettingsDialog(nullptr, &map));
        // Changed in the dialog but never stored.
        Find<wxSpinCtrl>(dialog, 0)->SetValue(200);
        TilesetRadio(dialog, 4)->SetValue(true);
        Dismiss(dialog, how);
        EXPECT_TRUE(Finished(dialog)) << static_cast<int>(how);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(map.GetWidth(), 30);
        EXPECT_EQ(map.GetTileset(), 0);
        EXPECT_FALSE(map.IsModified());
    }
}

// ---------------------------------------------------------------- Map Status

TEST_F(MapDialogsTest, StatusLayoutOfAnEmptyMap)
{
    Map map = PlainMap(30, 20);
    auto* dialog = Keep(new MapStatusDialog(nullptr, &map));
    EXPECT_EQ(dialog->GetTitle(), "Map Status");
    // Worked example: rows at 45 + 25 * row put Neutral at 170, and the total line sits at 205.
    // Close at 225 is 25 high and has 10 pixels below it, which makes 260.
    EXPECT_EQ(dialog->GetClientSize().y, 260);
    EXPECT_GE(dialog->GetClientSize().x, 410);
    // Rows and columns with no counts are shown in the system's grey text colour.
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const char* const armies[] = {"Corvala", "Nerith", "Veldane", "Austrel", "Umbrix", "Neutral"};
    const char* const columns[] = {"Cities", "Bases", "Ports", "Airports", "Towers", "Units"};
    // The column pitch is measured from the second header, since the first column starts at 105.
    // Each header must then be exactly one pitch wide.
    const int pitch = dialog->GetColumnHeader(1)->GetPosition().x - 105;
    EXPECT_GE(pitch, 50);
    for (int row = 0; row < 6; ++row) {
        wxStaticText* label = dialog->GetArmyLabel(row);
        EXPECT_EQ(label->GetLabel(), armies[row]);
        EXPECT_EQ(label->GetPosition(), wxPoint(10, 45 + 25 * row));
        EXPECT_EQ(label->GetForegroundColour(), grey);
        EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    }
    for (int column = 0; column < 6; ++column) {
        wxStaticText* header = dialog->GetColumnHeader(column);
        EXPECT_EQ(header->GetLabel(), columns[column]);
        EXPECT_EQ(header->GetRect(), wxRect(105 + pitch * column, 10, pitch, header->GetSize().y));
        EXPECT_EQ(header->GetForegroundColour(), grey);
        for (int row = 0; row < 6; ++row) {
            wxStaticText* cell = dialog->GetCountCell(column, row);
            // Every count on an all-Plain map is zero.
            EXPECT_EQ(cell->GetLabel(), "0");
            EXPECT_EQ(cell->GetPosition(), wxPoint(105 + pitch * column, 45 + 25 * row));
            EXPECT_EQ(cell->GetForegroundColour(), grey);
        }
    }
    EXPECT_EQ(dialog->GetTotalLine()->GetLabel(), "Total: 0 properties.");
    EXPECT_EQ(dialog->GetTotalLine()->GetPosition(), wxPoint(10, 205));
    // Optional lines that are absent are reported as nullptr rather than hidden.
    EXPECT_EQ(dialog->GetFootnote(), nullptr);
    EXPECT_EQ(dialog->GetPipeSeamLine(), nullptr);
    EXPECT_EQ(dialog->GetMissileSiloLine(), nullptr);
    EXPECT_EQ(dialog->GetWarningsText(), nullptr);
    auto* close = Find<wxButton>(dialog, wxID_CANCEL);
    // The only button keeps the cancel id but is labelled Close.
    EXPECT_EQ(close->GetLabel(), "&Close");
    // Right-aligned with a 10-pixel margin, at the same y of 225 as the layout above.
    EXPECT_EQ(close->GetRect(), wxRect(dialog->GetClientSize().x - 80, 225, 70, 25));
    ExpectWholeAndApart(dialog);
}

TEST_F(MapDialogsTest, StatusOptionalLinesGrowTheDialog)
{
    // Seams and silos are not in the first edition, so they bring a warning too.
    struct Case
    {
        const char* what;
        std::vector<std::pair<wxPoint, int>> tiles;
        // The expected y of each optional line, or -1 where the line must be absent, and the
        // expected client height.
        int footnoteY, pipeSeamY, siloY, totalY, warningsY, height;
    };
    // Worked example from the first row: a footnote at 200 moves the total from 205 to 235 and the
    // height from 260 to 290. With all three lines, the total falls to 275 and the height to at
    // least 360.
    const Case cases[] = {
        {"a Nerith City alone", {{{3, 3}, 311}}, 200, -1, -1, 235, -1, 290},
        {"two pipe seams", {{{3, 3}, 226}, {{5, 5}, 226}}, -1, 200, -1, 225, 250, 310},
        {"a silo", {{{3, 3}, 350}}, -1, -1, 200, 225, 250, 310},
        {"all three", {{{3, 3}, 311}, {{4, 4}, 226}, {{5, 5}, 350}}, 200, 230, 250, 275, 300, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map = PlainMap(30, 20, c.tiles);
        auto* dialog = Keep(new MapStatusDialog(nullptr, &map));
        // A negative y means the line must not exist.
        auto expectAt = [](wxStaticText* line, int y) {
            if (y < 0) {
                EXPECT_EQ(line, nullptr);
            } else {
                // An ASSERT inside the lambda returns only from the lambda, and the test goes on
                // with the next line.
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->GetPosition(), wxPoint(10, y));
            }
        };
        expectAt(dialog->GetFootnote(), c.footnoteY);
        expectAt(dialog->GetPipeSeamLine(), c.pipeSeamY);
        expectAt(dialog->GetMissileSiloLine(), c.siloY);
        expectAt(dialog->GetTotalLine(), c.totalY);
        expectAt(dialog->GetWarningsText(), c.warningsY);
        // A warning line taller than 15 pixels moves the button down.
        if (c.warningsY < 0) {
            // Without warnings the height is exact. With them it is only a minimum, since the
            // warning text's height depends on the font.
            EXPECT_EQ(dialog->GetClientSize().y, c.height);
        } else {
            EXPECT_GE(dialog->GetClientSize().y, c.height);
        }
        ExpectWholeAndApart(dialog);
    }
}

TEST_F(MapDialogsTest, StatusShowsCountsLabelsAndLines)
{
    // By the expectations below, the two 311 cells count as two Nerith cities and the 351 cell as
    // one Neutral city. The two 226 cells make the pipe-seam line.
    Map map = PlainMap(30, 20,
                       {{{0, 0}, 311}, {{1, 0}, 311}, {{2, 0}, 351}, {{3, 3}, 226}, {{4, 4}, 226}});
    auto* dialog = Keep(new MapStatusDialog(nullptr, &map));
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // The star marks an army that holds properties but has no HQ or Lab, as the footnote explains.
    EXPECT_EQ(dialog->GetArmyLabel(1)->GetLabel(), "Nerith*");
    EXPECT_EQ(dialog->GetArmyLabel(1)->GetForegroundColour(), normal);
    EXPECT_EQ(dialog->GetArmyLabel(5)->GetLabel(), "Neutral");
    EXPECT_EQ(dialog->GetArmyLabel(5)->GetForegroundColour(), normal);
    EXPECT_EQ(dialog->GetArmyLabel(0)->GetForegroundColour(), grey);
    // A header is shown in the normal colour once its column has any nonzero count.
    EXPECT_EQ(dialog->GetColumnHeader(0)->GetForegroundColour(), normal);
    EXPECT_EQ(dialog->GetColumnHeader(1)->GetForegroundColour(), grey);
    EXPECT_EQ(dialog->GetCountCell(0, 1)->GetLabel(), "2");
    EXPECT_EQ(dialog->GetCountCell(0, 1)->GetForegroundColour(), normal);
    EXPECT_EQ(dialog->GetCountCell(0, 5)->GetLabel(), "1");
    EXPECT_EQ(dialog->GetFootnote()->GetLabel(), "*Army with no HQ or Lab.");
    EXPECT_EQ(dialog->GetPipeSeamLine()->GetLabel(), "Pipe seams: 2");
    EXPECT_EQ(dialog->GetTotalLine()->GetLabel(), "Total: 5 properties.");
    EXPECT_EQ(dialog->GetTotalLine()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(MapDialogsTest, StatusWarningsSitBetweenTheTotalAndTheButton)
{
    const std::vector<std::pair<wxPoint, int>> fiveHqs = {
        {{0, 0}, 300}, {{1, 0}, 310}, {{2, 0}, 320}, {{3, 0}, 330}, {{4, 0}, 340}};
    struct Case
    {
        const char* what;
        Map map;
        wxString text;
    };
    // Each case's expected warnings text, with its lines joined by newlines.
    const Case cases[] = {
        {"size", PlainMap(40, 25), "This map's size is not compatible with TS, TS2 and TSR."},
        {"size and a Lab", PlainMap(40, 25, {{{1, 1}, 306}}),
         "This map's size is not compatible with TS, TS2 and TSR.\n"
         "This map contains tiles incompatible with Tessarch and Tessarch 2."},
        {"five armies", PlainMap(30, 20, fiveHqs),
         "This map contains tiles incompatible with the original Tessarch.\n"
         "Maps with five armies cannot be used in the real games."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map = c.map;
        auto* dialog = Keep(new MapStatusDialog(nullptr, &map));
        wxStaticText* warnings = dialog->GetWarningsText();
        ASSERT_NE(warnings, nullptr);
        EXPECT_EQ(warnings->GetLabel(), c.text);
        EXPECT_EQ(warnings->GetPosition(), wxPoint(10, 230));
        EXPECT_EQ(dialog->GetTotalLine()->GetPosition(), wxPoint(10, 205));
        // One more line than the text has newlines.
        const int lines = static_cast<int>(c.text.Freq('\n')) + 1;
        // Worked example: one warning line needs a client height of at least 290, and two lines
        // need 305.
        EXPECT_GE(dialog->GetClientSize().y, 275 + 15 * lines);
        const wxRect close = Find<wxButton>(dialog, wxID_CANCEL)->GetRect();
        // GetBottom is inclusive, hence the + 1, which leaves Close exactly 10 pixels above the
        // bottom of the client area.
        EXPECT_EQ(close.GetBottom() + 1, dialog->GetClientSize().y - 10);
        // Close must sit at least 10 pixels below the warnings text, however tall that text grows.
        EXPECT_GE(close.y, warnings->GetRect().GetBottom() + 1 + 10);
        ExpectWholeAndApart(dialog);
    }
}

TEST_F(MapDialogsTest, StatusClosesWithoutTouchingTheMap)
{
    for (Dismissal how : AllDismissals) {
        // PlainMap has cleared the modified flag, so the flag after closing reflects the dialog
        // alone.
        Map map = PlainMap(30, 20, {{{0, 0}, 300}});
        auto* dialog = Keep(new MapStatusDialog(nullptr, &map));
        Dismiss(dialog, how);
        EXPECT_TRUE(Finished(dialog)) << static_cast<int>(how);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        EXPECT_FALSE(map.IsModified());
    }
}

// ---------------------------------------------------------------- Preferences

TEST_F(MapDialogsTest, PreferencesLayout)
{
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    // The column of the right-hand fields is measured from the width spin control, and every field
    // in the table is required to share it.
    const int field = Find<wxSpinCtrl>(dialog, 2)->GetPosition().x;
    EXPECT_GE(field, 130);
    // The music box holds the checkbox, the slider and the percent label. That label sits at 255 =
    // the slider's 20 + 235, directly to its right. The second box holds the rows of default
    // settings, split by static lines.
    ExpectLayout(dialog, "Editor Preferences",
                 {
                     {wxCLASSINFO(wxStaticBox), "Background Music", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxCheckBox), "Enable background music", 1, 20, Free, Free},
                     {wxCLASSINFO(wxSlider), nullptr, 0, 20, 235, Free},
                     {wxCLASSINFO(wxStaticText), "50%", AnyId, 255, Free, 20},
                     {wxCLASSINFO(wxStaticBox), "Other Preferences", AnyId, 10, Free, Free},
                     {wxCLASSINFO(wxStaticText), "Default width:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxSpinCtrl), nullptr, 2, field, Free, Free},
                     {wxCLASSINFO(wxStaticText), "Default height:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxSpinCtrl), nullptr, 3, field, Free, Free},
                     {wxCLASSINFO(wxStaticLine), nullptr, AnyId, 15, Free, 1},
                     {wxCLASSINFO(wxStaticText), "Default terrain:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxComboBox), nullptr, 4, field, Free, Free},
                     {wxCLASSINFO(wxStaticText), "Default tileset:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxComboBox), nullptr, 5, field, Free, Free},
                     {wxCLASSINFO(wxStaticLine), nullptr, AnyId, 15, Free, 1},
                     {wxCLASSINFO(wxStaticText), "Undo/redo limit:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxComboBox), nullptr, 7, field, Free, Free},
                     {wxCLASSINFO(wxStaticLine), nullptr, AnyId, 15, Free, 1},
                     {wxCLASSINFO(wxStaticText), "Default author name:", AnyId, 20, Free, Free},
                     {wxCLASSINFO(wxTextCtrl), nullptr, 6, field, 150, Free},
                     {wxCLASSINFO(wxStaticLine), nullptr, AnyId, 15, Free, 1},
                     {wxCLASSINFO(wxCheckBox), "Draw TS-style cursors (requires restart)", 8, 20,
                      Free, Free},
                     {wxCLASSINFO(wxButton), "&OK", wxID_OK, FromRight - 160, 70, 25},
                     {wxCLASSINFO(wxButton), "&Cancel", wxID_CANCEL, FromRight - 80, 70, 25},
                 });
    EXPECT_GE(dialog->GetClientSize().x, 300);
    EXPECT_GE(dialog->GetClientSize().y, 390);
    // Both default size spin controls use the same 1 to 10000 range as Map Settings.
    for (int id : {2, 3}) {
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, id)->GetMin(), 1);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, id)->GetMax(), 10000);
    }
    // Each list is read-only and must hold exactly these entries, in this order.
    const struct
    {
        int id;
        std::vector<wxString> entries;
    } lists[] = {
        {4, {"Plains", "Woods", "Mountains", "Roads", "Sea"}},
        {5, {"Normal", "Snow", "Desert", "Wasteland", "TS1", "TS2"}},
        {7, {"10", "20", "30", "40", "50", "100"}},
    };
    for (const auto& list : lists) {
        auto* combo = Find<wxComboBox>(dialog, list.id);
        EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
        const wxArrayString entries = combo->GetStrings();
        EXPECT_EQ(std::vector<wxString>(entries.begin(), entries.end()), list.entries);
    }
    // The boxes hold their controls.
    const wxRect musicBox = dialog->GetChildren()[0]->GetRect();
    // Child 4 is the second box. Children 1 to 3 must lie inside the first box and 5 to 21 inside
    // the second, which leaves 22 and 23, the buttons, outside both.
    const wxRect otherBox = dialog->GetChildren()[4]->GetRect();
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(musicBox.Contains(dialog->GetChildren()[i]->GetRect())) << i;
    for (std::size_t i = 5; i < 22; ++i)
        EXPECT_TRUE(otherBox.Contains(dialog->GetChildren()[i]->GetRect())) << i;
}

TEST_F(MapDialogsTest, PreferencesShowTheRunningValues)
{
    EditorConfig& config = TheEditorConfig();
    config.volume = 73;
    config.volumeEnable = false;
    config.defaultWidth = 45;
    config.defaultHeight = 33;
    // Tileset 4 shows as TS1, the fifth entry in the tileset list.
    config.defaultTileset = 4;
    config.undoLimit = 100;
    config.defaultAuthor = "Zo\xEB";
    config.drawCursor = false;
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    EXPECT_FALSE(Find<wxCheckBox>(dialog, 1)->GetValue());
    EXPECT_EQ(Find<wxSlider>(dialog, 0)->GetValue(), 73);
    // Child 3 is the percent label, which shows the volume.
    EXPECT_EQ(dialog->GetChildren()[3]->GetLabel(), "73%");
    // With the music turned off, both the slider and its label are disabled.
    EXPECT_FALSE(Find<wxSlider>(dialog, 0)->IsEnabled());
    EXPECT_FALSE(dialog->GetChildren()[3]->IsEnabled());
    EXPECT_EQ(Find<wxSpinCtrl>(dialog, 2)->GetValue(), 45);
    EXPECT_EQ(Find<wxSpinCtrl>(dialog, 3)->GetValue(), 33);
    EXPECT_EQ(Find<wxComboBox>(dialog, 5)->GetValue(), "TS1");
    EXPECT_EQ(Find<wxComboBox>(dialog, 7)->GetValue(), "100");
    EXPECT_EQ(Find<wxTextCtrl>(dialog, 6)->GetValue(), wxString::FromUTF8("Zo\u00eb"));
    EXPECT_FALSE(Find<wxCheckBox>(dialog, 8)->GetValue());

    // Terrain codes as the list names them; anything else shows as Sea.
    const std::pair<int, const char*> terrains[] = {{0, "Plains"},      {1, "Roads"}, {90, "Woods"},
                                                    {150, "Mountains"}, {60, "Sea"},  {2, "Sea"}};
    // Each terrain code is shown in a fresh dialog built after the config value is set.
    for (const auto& [code, label] : terrains) {
        config.defaultTerrain = code;
        auto* again = Keep(new PreferencesDialog(nullptr));
        EXPECT_EQ(Find<wxComboBox>(again, 4)->GetValue(), label) << code;
    }
}

TEST_F(MapDialogsTest, PreferencesOkStoresEverythingAndWritesTheFile)
{
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    Find<wxCheckBox>(dialog, 1)->SetValue(false);
    Find<wxSlider>(dialog, 0)->SetValue(73);
    Find<wxSpinCtrl>(dialog, 2)->SetValue(64);
    Find<wxSpinCtrl>(dialog, 3)->SetValue(48);
    Find<wxComboBox>(dialog, 4)->SetStringSelection("Roads");
    Find<wxComboBox>(dialog, 5)->SetStringSelection("TS2");
    Find<wxComboBox>(dialog, 7)->SetStringSelection("100");
    // "$HOME" must be stored and written exactly as typed.
    Find<wxTextCtrl>(dialog, 6)->ChangeValue(wxString::FromUTF8("Zo\u00eb $HOME"));
    Find<wxCheckBox>(dialog, 8)->SetValue(false);
    ClickOk(dialog);
    EXPECT_TRUE(Finished(dialog));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);

    const EditorConfig& config = TheEditorConfig();
    EXPECT_FALSE(config.volumeEnable);
    EXPECT_EQ(config.volume, 73);
    EXPECT_EQ(config.defaultWidth, 64);
    EXPECT_EQ(config.defaultHeight, 48);
    EXPECT_EQ(config.defaultTerrain, 1);
    EXPECT_EQ(config.defaultTileset, 5);
    EXPECT_EQ(config.undoLimit, 100);
    // The config holds ë as one byte, while the file below holds it as the UTF-8 pair C3 AB.
    EXPECT_EQ(config.defaultAuthor, "Zo\xEB $HOME");
    EXPECT_TRUE(config.drawCursor) << "the cursor style waits for the next start";
    // The keys are written in a fixed order starting with ConfigVersion=1. DrawCursor=0 follows
    // the checkbox, even though the running value stayed true.
    EXPECT_EQ(ReadIni(), "ConfigVersion=1\nVolume=73\nVolumeEnable=0\nDefaultWidth=64\n"
                         "DefaultHeight=48\nDefaultTerrain=1\nDefaultTileset=5\n"
                         "DefaultAuthor=Zo\xC3\xAB $HOME\nUndoLimit=100\nDrawCursor=0\n");

    // The file's cursor style is what the dialog shows next time.
    auto* again = Keep(new PreferencesDialog(nullptr));
    // The DrawCursor=0 just written is what the next dialog shows.
    EXPECT_FALSE(Find<wxCheckBox>(again, 8)->GetValue());
}

TEST_F(MapDialogsTest, PreferencesStoreTheValueOfEachListEntry)
{
    struct Case
    {
        int id;
        const char* entry;
        // A pointer to a member lets one loop check three different config fields.
        int EditorConfig::*field;
        int value;
    };
    const Case cases[] = {
        {4, "Plains", &EditorConfig::defaultTerrain, 0},
        {4, "Woods", &EditorConfig::defaultTerrain, 90},
        {4, "Mountains", &EditorConfig::defaultTerrain, 150},
        {4, "Roads", &EditorConfig::defaultTerrain, 1},
        {4, "Sea", &EditorConfig::defaultTerrain, 60},
        {5, "Normal", &EditorConfig::defaultTileset, 0},
        {5, "Snow", &EditorConfig::defaultTileset, 1},
        {5, "Desert", &EditorConfig::defaultTileset, 2},
        {5, "Wasteland", &EditorConfig::defaultTileset, 3},
        {5, "TS1", &EditorConfig::defaultTileset, 4},
        {5, "TS2", &EditorConfig::defaultTileset, 5},
        {7, "10", &EditorConfig::undoLimit, 10},
        {7, "50", &EditorConfig::undoLimit, 50},
        {7, "100", &EditorConfig::undoLimit, 100},
    };
    for (const Case& c : cases) {
        TheEditorConfig() = EditorConfig{};
        // -7 matches no entry's value, so the check passes only if OK stored the chosen entry.
        TheEditorConfig().*c.field = -7;
        auto* dialog = Keep(new PreferencesDialog(nullptr));
        // Stops if the list lacks the entry, since OK would then store nothing meaningful.
        ASSERT_TRUE(Find<wxComboBox>(dialog, c.id)->SetStringSelection(c.entry));
        ClickOk(dialog);
        EXPECT_EQ(TheEditorConfig().*c.field, c.value) << c.entry;
    }
}

TEST_F(MapDialogsTest, PreferencesWarnAboutALargeDefaultSize)
{
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    // 100 x 100 = 10000 cells raises level 0 only.
    Find<wxSpinCtrl>(dialog, 2)->SetValue(100);
    Find<wxSpinCtrl>(dialog, 3)->SetValue(100);
    Find<wxSlider>(dialog, 0)->SetValue(10);
    // Cancel stores nothing at all, not even the slider's new value: the width stays 30, the
    // volume 50, and no file is written.
    ClickOk(dialog, {wxID_CANCEL});
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_EQ(TheEditorConfig().defaultWidth, 30);
    EXPECT_EQ(TheEditorConfig().volume, 50);
    EXPECT_FALSE(IniExists());

    Find<wxSpinCtrl>(dialog, 2)->SetValue(1000);
    Find<wxSpinCtrl>(dialog, 3)->SetValue(1000);
    // 1000 x 1000 raises levels 0 to 2 and no notice about a side over 255. The hook would fail on
    // any other box.
    ClickOk(dialog, {wxID_OK, wxID_OK, wxID_OK});
    EXPECT_TRUE(Finished(dialog));
    EXPECT_EQ(TheEditorConfig().defaultWidth, 1000);
    EXPECT_TRUE(IniExists());
}

// The default author goes into new maps: the same warning names what will become '?', and Cancel
// keeps the dialog open with nothing stored or written.
TEST_F(MapDialogsTest, PreferencesWarnOfAuthorCharactersAFileCannotHold)
{
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    // ë is storable, while the snowman and the emoji are not.
    Find<wxTextCtrl>(dialog, 6)->ChangeValue(wxString::FromUTF8("Zo\u00eb \u2603\U0001F600"));
    const std::vector<const char*> named = {
        "Default author name: \"\u2603\" (U+2603), \"\U0001F600\" (U+1F600)"};
    // Cancel keeps the dialog open with the default author still in place.
    wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectCharacterWarning(named, wxID_CANCEL));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_EQ(TheEditorConfig().defaultAuthor, "[unknown]");
    EXPECT_FALSE(IniExists());

    wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectCharacterWarning(named, wxID_OK));
    EXPECT_TRUE(Finished(dialog));
    // One '?' for each of the two unstorable characters.
    EXPECT_EQ(TheEditorConfig().defaultAuthor, "Zo\xEB ??");
    // The file holds the stored author as UTF-8.
    EXPECT_NE(ReadIni().find("DefaultAuthor=Zo\xC3\xAB ??\n"), std::string::npos);
}

TEST_F(MapDialogsTest, VolumeControlsFollowTheSliderAndTheMusicBox)
{
    auto* dialog = Keep(new PreferencesDialog(nullptr));
    auto* slider = Find<wxSlider>(dialog, 0);
    auto* music = Find<wxCheckBox>(dialog, 1);
    // Child 3 is the percent label next to the slider.
    wxWindow* label = dialog->GetChildren()[3];
    EXPECT_EQ(label->GetLabel(), "50%");

    // A thumb drag, a line step and a final change each update the label, here to 73 and then 100.
    for (wxEventType type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_CHANGED}) {
        const int value = type == wxEVT_SCROLL_THUMBTRACK ? 73 : 100;
        slider->SetValue(value);
        wxScrollEvent event(type, 0, value);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(label->GetLabel(), wxString::Format("%d%%", value));
    }
    // Only the label follows the slider; the config keeps 50 because no OK was pressed.
    EXPECT_EQ(TheEditorConfig().volume, 50);

    for (bool on : {false, true}) {
        music->SetValue(on);
        // wxCheckBox::SetValue sends no event, so the toggle event is sent by hand.
        wxCommandEvent event(wxEVT_CHECKBOX, 1);
        event.SetEventObject(music);
        event.SetInt(on);
        music->GetEventHandler()->ProcessEvent(event);
        // The slider and its label are enabled exactly when the music box is checked.
        EXPECT_EQ(slider->IsEnabled(), on);
        EXPECT_EQ(label->IsEnabled(), on);
    }
    // The layout must still hold after the controls were disabled and enabled again.
    ExpectWholeAndApart(dialog);
}

TEST_F(MapDialogsTest, PreferencesTurnedDownStoreAndWriteNothing)
{
    for (Dismissal how : AllDismissals) {
        auto* dialog = Keep(new PreferencesDialog(nullptr));
        Find<wxSpinCtrl>(dialog, 2)->SetValue(64);
        // Both changes are made but must not reach the config or a file.
        Find<wxCheckBox>(dialog, 8)->SetValue(false);
        Dismiss(dialog, how);
        EXPECT_TRUE(Finished(dialog)) << static_cast<int>(how);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(TheEditorConfig().defaultWidth, 30);
        EXPECT_FALSE(IniExists());
    }
}

TEST_F(MapDialogsTest, PreferencesReadTheCursorStyleOnlyFromAVersion1File)
{
    struct Case
    {
        const char* file;
        // running is the drawCursor value before the dialog is built, and shown is the state the
        // checkbox must have.
        bool running, shown;
    };
    // Worked through the rows: a version 1 file decides the box whether its key says 0 or 1. A
    // version 1 file without the key shows the box unchecked, which also matches the running
    // value. A version 2 file is ignored, so the running value shows. A malformed line before the
    // version line is skipped.
    const Case cases[] = {
        {"ConfigVersion=1\nDrawCursor=0\n", true, false},
        {"ConfigVersion=1\nDrawCursor=1\n", false, true},
        {"ConfigVersion=1\n", false, false},
        {"ConfigVersion=2\nDrawCursor=0\n", true, true},
        {"=broken\nConfigVersion=1\nDrawCursor=0\n", true, false},
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the dialog reads it.
        std::ofstream("TSSMapEditor.ini", std::ios::binary) << c.file;
        TheEditorConfig().drawCursor = c.running;
        auto* dialog = Keep(new PreferencesDialog(nullptr));
        EXPECT_EQ(Find<wxCheckBox>(dialog, 8)->GetValue(), c.shown) << c.file;
    }
}

// ---------------------------------------------------------------- pictures

// The toolkit's screen reads can return stale pixels under Xvfb, so the X server is asked.
void SaveShot(wxWindow* window, const wxString& name)
{
    window->Show();
    // About a second of sleeps and yields gives the window time to appear and paint before it is
    // captured.
    for (int i = 0; i < 50; ++i) {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
    // The dialog's rectangle in screen coordinates, used to crop the capture of the root window.
    const wxRect rect = window->GetScreenRect();
    const char* dir = std::getenv("TSS_SHOT_DIR");
    // The external import command captures the root window cropped to that rectangle, saving it
    // into TSS_SHOT_DIR or, when that is unset, into /tmp.
    const wxString command =
        wxString::Format("import -window root -crop %dx%d+%d+%d %s/%s.png", rect.width, rect.height,
                         rect.x, rect.y, dir ? dir : "/tmp", name);
    // A nonzero exit status, including when the command is missing, fails the test and prints the
    // command.
    EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
    // Deleted directly, because these windows are not kept for TearDown, and then a yield lets the
    // toolkit finish removing them.
    delete window;
    wxTheApp->Yield(true);
}

// Not a check: writes pictures of the dialogs into $TSS_SHOT_DIR for a person to look at.
TEST_F(MapDialogsTest, DISABLED_Screenshots)
{
    // gtest skips a DISABLED_ test unless it is run with --gtest_also_run_disabled_tests.
    Map map(30, 20);
    map.SetName("Island Crossing");
    map.SetDescription("Two armies.\nOne bridge.");
    SaveShot(new MapInformationDialog(nullptr, &map), "information");
    SaveShot(new MapSettingsDialog(nullptr, &map), "settings");
    SaveShot(new PreferencesDialog(nullptr), "preferences");

    // Every optional line, the widest warning and a starred army.
    Map full = PlainMap(40, 25);
    // Ten tiles across the top row of a 40 x 25 map. The map's size alone already brings up a size
    // warning.
    const int tiles[] = {300, 310, 320, 331, 340, 351, 314, 226, 350, 306};
    for (int i = 0; i < 10; ++i)
        full.SetTerrain(i, 0, tiles[i], false);
    SaveShot(new MapStatusDialog(nullptr, &full), "status");
    // An all-Plain map gives the picture with every count at zero and no optional lines.
    Map empty = PlainMap(30, 20);
    SaveShot(new MapStatusDialog(nullptr, &empty), "status-empty");
}

} // namespace
