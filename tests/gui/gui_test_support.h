#pragma once

#include "formats/user_prompt.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "render/map_painter.h"
#include "ui/file_chooser.h"
#include "ui/main_frame.h"
#include "view/draw_panel.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

// Lets the toolkit handle what is pending (paints, sizes, deferred deletes).
inline void Yield()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

// The map composed in software for the area a view shows.
inline PixelBuffer MapPictureInView(DrawPanel* view, const Map& map, uint32_t background = 0)
{
    int startX = 0, startY = 0;
    view->CalcUnscrolledPosition(0, 0, &startX, &startY);
    const wxSize size = view->GetClientSize();
    PixelBuffer expected;
    expected.Reset(startX, startY, size.x, size.y, background);
    PixelTileTarget target(expected, view->GetBank().GetPixels());
    DrawMapCells(target, map);
    return expected;
}

// Answers the file dialogs from a script: a path, or nothing for Cancel.
class ScriptedChooser : public FileChooser
{
public:
    bool Choose(wxWindow*, const FileRequest& request, wxString& path, int& typeIndex) override
    {
        asked.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog " << request.title.utf8_str();
            return false;
        }
        const std::optional<std::string> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        path = wxString::FromUTF8(*answer);
        typeIndex = nextTypeIndex;
        return true;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<FileRequest> asked;
    int nextTypeIndex = 0;
};

// Plays the user of a modal dialog: changes what it likes, then presses a button.
template <typename T> class Press : public wxExpectModalBase<T, Press<T>>
{
public:
    Press(int button, std::function<void(T*)> change = nullptr)
        : button(button), change(std::move(change))
    {}

protected:
    int OnInvoked(T* dialog) const override
    {
        if (change)
            change(dialog);
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(dialog->FindWindow(button));
        dialog->GetEventHandler()->ProcessEvent(click);
        return dialog->GetReturnCode();
    }

private:
    int button;
    std::function<void(T*)> change;
};

// Answers every question of the core with OK and shows no error.
class SilentPrompt : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

// A shown main window for each test, started in a fresh working folder of its own (where the
// editor keeps its INI file), which also holds the user's config and state folders
// (folder/config and folder/state), with its file dialogs answered from a script.
class FrameInFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnterFreshFolder();
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        auto scripted = std::make_unique<ScriptedChooser>();
        chooser = scripted.get();
        frame->SetFileChooser(std::move(scripted));
        frame->Show();
        Yield();
    }

    void TearDown() override
    {
        frame->GetMap().SetModified(false);
        frame->Destroy();
        Yield();
        LeaveFolder();
    }

    // The fixture's folder and settings without the window, for tests that
    // open and close windows of their own.
    void EnterFreshFolder()
    {
        InitAppIdentity();
        TheEditorConfig() = EditorConfig{};
        char pattern[] = "/tmp/tss-gui-XXXXXX";
        folder = mkdtemp(pattern);
        previous = wxGetCwd();
        wxSetWorkingDirectory(wxString::FromUTF8(folder));
        for (auto& [variable, value] : userFolders) {
            const char* old = std::getenv(variable);
            value = old ? old : "";
        }
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    }

    void LeaveFolder()
    {
        wxSetWorkingDirectory(previous);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        TheEditorConfig() = EditorConfig{};
        for (const auto& [variable, value] : userFolders)
            setenv(variable, value.c_str(), 1);
    }

    // Runs a menu command as the menu does; a dialog it opens is answered by the caller.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        Yield();
    }

    std::string folder;
    wxString previous;
    std::pair<const char*, std::string> userFolders[2] = {{"XDG_CONFIG_HOME", ""},
                                                          {"XDG_STATE_HOME", ""}};
    MainFrame* frame = nullptr;
    ScriptedChooser* chooser = nullptr;
};
