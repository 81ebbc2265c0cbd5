#include "ui/translations.h"

#include "formats/map_file.h"
#include "ui/command_table.h"
#include "ui/map_status_dialog.h"
#include "ui/preferences_dialog.h"
#include "view/tile_name_text.h"

#include "gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The locale variables, cleared for each test and put back after it, and a frame made once the
// test has chosen its language.
class TranslationsTest : public FrameInFolderTest
{
protected:
    void SetUp() override
    {
        EnterFreshFolder();
        for (auto& [name, value] : saved) {
            const char* old = std::getenv(name);
            value = old ? std::optional<std::string>(old) : std::nullopt;
            unsetenv(name);
        }
    }

    void TearDown() override
    {
        if (frame)
            FrameInFolderTest::TearDown();
        else
            LeaveFolder();
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        wxTranslations::Set(nullptr);
    }

    // The editor's start-up under the given locale variables.
    void StartIn(const std::vector<std::pair<const char*, const char*>>& variables)
    {
        for (const auto& [name, value] : variables)
            setenv(name, value, 1);
        SetUpTranslations(wxString(), {TSS_LOCALE_DIR});
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        auto scripted = std::make_unique<ScriptedChooser>();
        chooser = scripted.get();
        frame->SetFileChooser(std::move(scripted));
    }

    // Closes the frame that StartIn made and forgets the locale variables.
    void CloseFrame()
    {
        frame->GetMap().SetModified(false);
        frame->Destroy();
        frame = nullptr;
        Yield();
        for (const auto& [name, value] : saved)
            unsetenv(name);
    }

    // Every menu item that a command of the table made, submenus included.
    std::vector<wxMenuItem*> CommandItems() const
    {
        std::vector<wxMenuItem*> items;
        std::vector<wxMenu*> menus;
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            menus.push_back(bar->GetMenu(i));
        while (!menus.empty()) {
            wxMenu* menu = menus.back();
            menus.pop_back();
            for (wxMenuItem* item : menu->GetMenuItems()) {
                if (item->IsSubMenu())
                    menus.push_back(item->GetSubMenu());
                if (FindCommand(item->GetId()))
                    items.push_back(item);
            }
        }
        return items;
    }

    std::pair<const char*, std::optional<std::string>> saved[4] = {
        {"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};

// Answers a message box after checking its whole text.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    ExpectMessage(std::string text, int answer) : text(std::move(text)), answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(box->GetMessage().utf8_string(), text);
        return answer;
    }

private:
    std::string text;
    int answer;
};

wxString Accelerator(const wxString& label)
{
    return label.Find('\t') == wxNOT_FOUND ? wxString() : label.AfterFirst('\t');
}

size_t CommandsInMenus()
{
    size_t count = 0;
    for (const MenuLayout& menu : MenuBarLayout())
        for (const MenuEntry& entry : menu.entries)
            count += entry.kind == MenuEntry::Item || entry.kind == MenuEntry::SubmenuStart;
    return count;
}

bool HasLetters(const wxString& text)
{
    for (wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

TEST_F(TranslationsTest, LanguageComesFromTheEnvironmentAndFallsBackToEnglish)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> variables;
        const char* fileMenu;
        const char* saveItem;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "&Datei", "&Speichern\tCtrl+S"},
        {{{"LANG", "fr_FR.UTF-8"}}, "&Fichier", "&Enregistrer\tCtrl+S"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "&Fichier", "&Enregistrer\tCtrl+S"},
        {{{"LANG", "C"}}, "&File", "&Save\tCtrl+S"},
        {{}, "&File", "&Save\tCtrl+S"},
        // No catalog for Spanish, and no such language at all.
        {{{"LANG", "es_ES.UTF-8"}}, "&File", "&Save\tCtrl+S"},
        {{{"LANG", "xx_YY.UTF-8"}}, "&File", "&Save\tCtrl+S"},
    };
    for (const Case& c : cases) {
        std::string where;
        for (const auto& [name, value] : c.variables) {
            where += std::string(name) + "=" + value + " ";
            setenv(name, value, 1);
        }
        StartIn({});
        SCOPED_TRACE(where);
        EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), c.fileMenu);
        EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_SAVE)->GetItemLabel(), c.saveItem);
        frame->Destroy();
        frame = nullptr;
        Yield();
        for (const auto& [name, value] : saved)
            unsetenv(name);
    }
}

// Under C every text is the source text exactly, as it was before there were catalogs.
TEST_F(TranslationsTest, UnderCTheTextsAreTheSourceTexts)
{
    StartIn({{"LANG", "C"}});
    for (wxMenuItem* item : CommandItems()) {
        const ::Command* command = FindCommand(item->GetId());
        EXPECT_EQ(item->GetItemLabel(), command->label);
        if (!item->IsSubMenu()) {
            EXPECT_EQ(item->GetHelp(), command->help);
        }
    }
    const std::vector<MenuLayout>& layout = MenuBarLayout();
    for (size_t i = 0; i < layout.size(); ++i)
        EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(i), layout[i].title);
    wxToolBar* tools = frame->GetToolBar();
    for (int id : ToolBarLayout())
        if (id != wxID_SEPARATOR) {
            EXPECT_EQ(tools->GetToolLongHelp(id), FindCommand(id)->help);
        }
    EXPECT_EQ(TranslatedTileName("Structure, 2 by 2"), "Structure, 2 by 2");
}

// In each shipped language every menu text with words is translated, keeps its accelerator
// and has a mnemonic where the source has one; the help texts the status bar shows are
// translated too.
TEST_F(TranslationsTest, EveryMenuTextIsTranslatedAndKeepsItsKeys)
{
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(lang);
        StartIn({{"LANG", lang}});
        const std::vector<wxMenuItem*> items = CommandItems();
        EXPECT_EQ(items.size(), CommandsInMenus());
        for (wxMenuItem* item : items) {
            const ::Command* command = FindCommand(item->GetId());
            const wxString source = command->label;
            const wxString label = item->GetItemLabel();
            SCOPED_TRACE(command->label);
            if (HasLetters(source.BeforeFirst('\t'))) {
                EXPECT_NE(label.BeforeFirst('\t'), source.BeforeFirst('\t'));
            }
            EXPECT_EQ(Accelerator(label), Accelerator(source));
            EXPECT_EQ(label.Find('&') != wxNOT_FOUND, source.Find('&') != wxNOT_FOUND);
            if (*command->help && !item->IsSubMenu()) {
                EXPECT_NE(item->GetHelp(), command->help);
            }
        }
        const std::vector<MenuLayout>& layout = MenuBarLayout();
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_NE(frame->GetMenuBar()->GetMenuLabel(i), layout[i].title);
            EXPECT_NE(frame->GetMenuBar()->GetMenuLabel(i).Find('&'), wxNOT_FOUND);
        }
        wxToolBar* tools = frame->GetToolBar();
        for (int id : ToolBarLayout())
            if (id != wxID_SEPARATOR) {
                EXPECT_NE(tools->GetToolLongHelp(id), FindCommand(id)->help) << id;
            }
        auto* notebook = wxDynamicCast(frame->FindWindow(CommandId::Notebook), wxNotebook);
        ASSERT_TRUE(notebook);
        EXPECT_NE(notebook->GetPageText(1), "Unit");
        frame->Destroy();
        frame = nullptr;
        Yield();
    }
}

// A file type's patterns decide the extension a chosen name gets: a translation may name the
// types in its own words but keeps every pattern and their order.
TEST_F(TranslationsTest, FileTypeListsKeepTheirPatterns)
{
    const char* const filters[] = {
        "All Supported Map Files|*.tsm;*.ts2;*.tsr;*.tss|"
        "Tessarch Maps (*.tsm)|*.tsm|Tessarch 2 Maps (*.ts2)|*.ts2|"
        "Tessarch Rally v1 Maps (*.tsr)|*.tsr|"
        "Tessarch Series Maps (*.tss)|*.tss",
        "Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
        "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr",
        "Portable Network Graphics (*.png)|*.png|"
        "Half-Sized PNG (*.png)|*.png|"
        "Windows Bitmap (*.bmp)|*.bmp|"
        "Joint Photographic Experts Group (*.jpg)|*.jpg|"
        "X PixMap (*.xpm)|*.xpm|"
        "Miniature-Sized Windows Icon (*.ico)|*.ico",
    };
    for (const char* lang : {"de", "fr"}) {
        SetUpTranslations(lang, {TSS_LOCALE_DIR});
        for (const char* filter : filters) {
            const wxArrayString source = wxSplit(filter, '|', '\0');
            const wxArrayString translated = wxSplit(wxGetTranslation(filter), '|', '\0');
            ASSERT_EQ(translated.size(), source.size()) << lang << ": " << filter;
            for (size_t i = 0; i < source.size(); ++i) {
                if (i % 2 == 1) {
                    EXPECT_EQ(translated[i], source[i]) << lang;
                } else {
                    EXPECT_NE(translated[i], source[i]) << lang;
                }
            }
        }
    }
}

// The dialogs' labels are the catalog's texts, whole: a label that outlived its translation
// showed as garbage or nothing.
TEST_F(TranslationsTest, PreferencesLabelsAreTheTranslations)
{
    StartIn({{"LANG", "de_DE.UTF-8"}});
    auto* dialog = new PreferencesDialog(frame, wxID_ANY, wxDefaultPosition);
    std::vector<wxString> labels;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            labels.push_back(text->GetLabel());
    for (const char* german :
         {"Standardbreite:", "Standardhöhe:", "Standardgelände:", "Standard-Kachelsatz:",
          "Rückgängig-Grenze:", "Standard-Autorenname:"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), wxString::FromUTF8(german)), labels.end())
            << german;
    }
    dialog->Destroy();
}

// Tile names come from the core in English and are translated piece by piece; numbers stay.
TEST_F(TranslationsTest, TileNamesAreTranslatedPieceByPiece)
{
    SetUpTranslations("de", {TSS_LOCALE_DIR});
    struct Case
    {
        const char* name;
        const char* german;
    };
    const Case cases[] = {
        {"Broken seam", "Zerstörte Naht"},
        {"Foot unit, Veldane", "Fußeinheit, Veldane"},
        {"City, Neutral (345)", "Stadt, Neutral (345)"},
        {"Structure, 3 by 3", "Bauwerk, 3 × 3"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslatedTileName(c.name), wxString::FromUTF8(c.german)) << c.name;
}

// The Map Status report's labels are tssmap's English texts, shown in the user's language.
TEST_F(TranslationsTest, MapStatusLabelsAreTheTranslations)
{
    SetUpTranslations("de", {TSS_LOCALE_DIR});
    // A Nerith city without HQ (a starred army), two pipe seams and a missile silo.
    Map map(30, 20);
    for (const auto& [x, tile] : {std::pair{0, 311}, {1, 226}, {2, 226}, {3, 350}})
        map.SetTerrain(x, 0, tile, false);
    auto* dialog = new MapStatusDialog(nullptr, &map);
    EXPECT_EQ(dialog->GetColumnHeader(0)->GetLabel(), wxString::FromUTF8("Städte"));
    EXPECT_EQ(dialog->GetColumnHeader(3)->GetLabel(), wxString::FromUTF8("Flughäfen"));
    EXPECT_EQ(dialog->GetColumnHeader(5)->GetLabel(), "Einheiten");
    EXPECT_EQ(dialog->GetArmyLabel(1)->GetLabel(), "Nerith*");
    EXPECT_EQ(dialog->GetFootnote()->GetLabel(), "*Armee ohne HQ oder Labor.");
    EXPECT_EQ(dialog->GetPipeSeamLine()->GetLabel(), wxString::FromUTF8("Rohrnähte: 2"));
    EXPECT_EQ(dialog->GetMissileSiloLine()->GetLabel(), "Raketensilos: 1");
    dialog->Destroy();
}

// Every palette page has its tab in view in each language: the German names, longer than the
// English, get narrower tabs; English keeps the theme's tabs, also after another language.
TEST_F(TranslationsTest, PaletteTabsFitInEveryLanguage)
{
    // The page whose tab lies under each pixel along the middle of the tab row.
    auto tabRow = [&](const char* lang) {
        StartIn({{"LANG", lang}});
        frame->Show();
        Yield();
        auto* notebook = wxDynamicCast(frame->FindWindow(CommandId::Notebook), wxNotebook);
        std::vector<int> pages;
        for (int x = 0; x < notebook->GetSize().x; ++x)
            pages.push_back(notebook->HitTest(wxPoint(x, 15)));
        CloseFrame();
        return pages;
    };
    auto shown = [](const std::vector<int>& row) {
        std::set<int> pages(row.begin(), row.end());
        pages.erase(wxNOT_FOUND);
        return pages;
    };
    const std::vector<int> english = tabRow("C");
    EXPECT_EQ(shown(english), (std::set<int>{0, 1, 2}));
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"})
        EXPECT_EQ(shown(tabRow(lang)), (std::set<int>{0, 1, 2})) << lang;
    EXPECT_EQ(tabRow("C"), english);
}

// The notice of dropped undo steps is shown whole in every language: its text fits the field
// it is shown in.
TEST_F(TranslationsTest, DroppedStepsNoticeFitsItsField)
{
    for (const char* lang : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        StartIn({{"LANG", lang}});
        frame->Show();
        Yield();
        frame->GetDocument().SetUndoMemoryBudget(1);
        for (int id : {CommandId::FillRoads, CommandId::FillWoods}) {
            wxCommandEvent fill(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(fill);
        }
        wxStatusBar* bar = frame->GetStatusBar();
        const wxString notice = _("Older undo steps were dropped to save memory.");
        EXPECT_EQ(std::string(lang) == "C",
                  notice == "Older undo steps were dropped to save memory.")
            << lang;
        int field = 0;
        while (field < bar->GetFieldsCount() && bar->GetStatusText(field) != notice)
            ++field;
        ASSERT_LT(field, bar->GetFieldsCount()) << lang;
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        EXPECT_LE(bar->GetTextExtent(notice).x, rect.width) << lang;
        CloseFrame();
    }
}

// The messages that the core composes in English reach the user in the user's language: each
// line of a refused open or save (the system's reason from the C library's catalog, the
// reader's from ours) and a question that starts with a file name, which stays as it is even
// with a space in it. Under C they are the source texts exactly.
TEST_F(TranslationsTest, CoreMessagesAreShownInTheUsersLanguage)
{
    struct Language
    {
        const char* lang;
        const char* openFailed;
        const char* noSuchFile;
        const char* isAFolder;
        const char* notIdentified;
        const char* notAMap;
        const char* readFailed;
        const char* cutShort;
        const char* changed;
    };
    const Language languages[] = {
        {"de_DE.UTF-8", "Die ausgewählte Datei konnte nicht geöffnet werden.",
         "Datei oder Verzeichnis nicht gefunden", "Ist ein Verzeichnis",
         "Die ausgewählte Datei konnte nicht erkannt werden.", "Keine Kartendatei",
         "Beim Lesen der Datei ist ein Fehler aufgetreten.", "Die Datei ist unvollständig",
         " wurde seit dem Öffnen von einem anderen Programm geändert. Trotzdem speichern?"},
        {"fr_FR.UTF-8", "Impossible d'ouvrir le fichier sélectionné.",
         "Aucun fichier ou dossier de ce type", "est un dossier",
         "Le fichier sélectionné n'a pas pu être identifié.", "Ce n'est pas un fichier de carte",
         "Une erreur s'est produite lors de la lecture du fichier.", "Le fichier est tronqué",
         " a été modifié par un autre programme depuis son ouverture. L'enregistrer quand "
         "même ?"},
        {"C", "Failed to open the selected file.", "No such file or directory", "Is a directory",
         "The selected file could not be identified.", "Not a map file",
         "An error ocurred while reading the file.", "The file is cut short",
         " has been changed by another program since it was opened. Save it anyway?"},
    };
    const std::string missing = folder + "/missing.tss";
    const std::string garbage = folder + "/garbage.tss";
    const std::string cut = folder + "/cut.tss";
    const std::string subfolder = folder + "/maps.tss";
    const std::string spaced = folder + "/old map.tss";
    std::ofstream(garbage) << "no map here";
    std::ofstream(cut) << std::string("TSSMap001\0\x1e\x14", 12);
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(subfolder)));
    for (const Language& l : languages) {
        SCOPED_TRACE(l.lang);
        StartIn({{"LANG", l.lang}});
        const std::string openFailed = std::string(l.openFailed) + "\n";
        chooser->answers.push_back(missing);
        wxTEST_DIALOG(Command(wxID_OPEN),
                      ExpectMessage(openFailed + missing + ": " + l.noSuchFile, wxID_OK));
        wxTEST_DIALOG(
            frame->LoadMap(wxFileName(wxString::FromUTF8(garbage))),
            ExpectMessage(std::string(l.notIdentified) + "\n" + garbage + ": " + l.notAMap,
                          wxID_OK));
        wxTEST_DIALOG(
            frame->LoadMap(wxFileName(wxString::FromUTF8(cut))),
            ExpectMessage(std::string(l.readFailed) + "\n" + cut + ": " + l.cutShort, wxID_OK));
        chooser->answers.push_back(subfolder);
        wxTEST_DIALOG(Command(wxID_SAVEAS),
                      ExpectMessage(openFailed + subfolder + ": " + l.isAFolder, wxID_OK));

        SilentPrompt silent;
        ASSERT_TRUE(WriteMapFile(spaced, Map(30, 20), silent));
        ASSERT_TRUE(frame->LoadMap(wxFileName(wxString::FromUTF8(spaced))));
        Map theirs(30, 20);
        theirs.SetName("Theirs");
        ASSERT_TRUE(WriteMapFile(spaced, theirs, silent));
        frame->GetMap().SetModified(true);
        wxTEST_DIALOG(Command(wxID_SAVE), ExpectMessage(spaced + l.changed, wxID_CANCEL));
        CloseFrame();
    }
}

// The Map Status report words its total and its warnings in the user's language, and under C
// exactly as the core does (which tssmap prints).
TEST_F(TranslationsTest, MapStatusTotalAndWarningsAreTranslated)
{
    // The total line for a map with that many cities, or the warnings of a map.
    auto total = [&](int cities) {
        Map map(30, 20);
        for (int i = 0; i < cities; ++i)
            map.SetTerrain(i % 30, i / 30, 351, false);
        auto* dialog = new MapStatusDialog(frame, &map);
        const wxString line = dialog->GetTotalLine()->GetLabel();
        dialog->Destroy();
        return line;
    };
    auto warnings = [&](Map map) {
        auto* dialog = new MapStatusDialog(frame, &map);
        const wxStaticText* text = dialog->GetWarningsText();
        const wxString lines = text ? text->GetLabel() : wxString();
        dialog->Destroy();
        return lines;
    };
    StartIn({{"LANG", "C"}});
    for (int cities : {0, 1, 2, 60, 61})
        EXPECT_EQ(total(cities), StatusTotalLine(cities)) << cities;
    CloseFrame();

    struct Language
    {
        const char* lang;
        std::vector<std::pair<int, const char*>> totals;
        const char* warnings;
    };
    const Language languages[] = {
        {"de_DE.UTF-8",
         {{1, "Gesamt: 1 Gebäude."},
          {2, "Gesamt: 2 Gebäude."},
          {61, "Gesamt: 61 Gebäude (es sollten nicht mehr als 60 sein)."}},
         "Die Größe dieser Karte ist nicht mit TS, TS2 und TSR kompatibel.\n"
         "Diese Karte enthält Kacheln, die mit Tessarch und Tessarch 2 nicht kompatibel sind."},
        {"fr_FR.UTF-8",
         {{0, "Total : 0 propriété."},
          {1, "Total : 1 propriété."},
          {2, "Total : 2 propriétés."},
          {61, "Total : 61 propriétés (ne devrait pas dépasser 60)."}},
         "La taille de cette carte n'est pas compatible avec TS, TS2 et TSR.\n"
         "Cette carte contient des tuiles incompatibles avec Tessarch et Tessarch 2."},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.lang);
        StartIn({{"LANG", l.lang}});
        for (const auto& [cities, line] : l.totals)
            EXPECT_EQ(total(cities), wxString::FromUTF8(line));
        Map large(40, 25);
        large.SetTerrain(1, 1, 306, false); // a Lab
        EXPECT_EQ(warnings(large), wxString::FromUTF8(l.warnings));
        CloseFrame();
    }
}

} // namespace
