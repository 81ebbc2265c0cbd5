#pragma once

#include "model/map.h"
#include "ui/file_chooser.h"
#include "view/draw_panel.h"
#include "render/map_painter.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/testing.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Lets the toolkit handle what is pending (paints, sizes, deferred deletes).
inline void Yield()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

// The map composed in software for the area a view shows.
inline PixelBuffer MapPictureInView(DrawPanel* view, const Map& map)
{
    int startX = 0, startY = 0;
    view->CalcUnscrolledPosition(0, 0, &startX, &startY);
    const wxSize size = view->GetClientSize();
    PixelBuffer expected;
    expected.Reset(startX, startY, size.x, size.y);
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
