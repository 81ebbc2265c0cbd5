/*
 * Plays the music file through a hidden media control made on first Start. A timer plays it once
 * it is loaded, and a finished track plays again, so it loops while the preferences enable music.
 * All calls check for the control first.
 */
#include "ui/background_music.h"

#include "model/editor_config.h"

#include <wx/filefn.h>
#include <wx/mediactrl.h>
#include <wx/timer.h>

namespace {

const char* const MusicFile = "bgm.mp3";

double ControlVolume()
{
    // The preference is a percentage, while the control takes 0 to 1, so 50 becomes 0.5.
    return TheEditorConfig().volume * 0.01;
}

} // namespace

BackgroundMusic::BackgroundMusic(wxWindow* panel, wxTimer& playTimer)
    : panel(panel), playTimer(playTimer)
{}

void BackgroundMusic::Start()
{
    // Regular files only: a folder of that name is no music.
    if (control || !wxFileExists(MusicFile))
        return;
    control = new wxMediaCtrl;
    // A failed Create leaves control null, so every later call does nothing.
    if (!control->Create(panel, MediaId, wxString(), wxPoint(0, 0), wxSize(0, 0), 0, wxString(),
                         wxDefaultValidator, "mediaCtrl")) {
        delete control;
        control = nullptr;
        return;
    }
    control->Hide();
    control->Load(MusicFile);
    control->SetVolume(ControlVolume());
    // Play is first tried after one second. The loaded event restarts the timer at 100 ms.
    playTimer.StartOnce(1000);
}

void BackgroundMusic::OnPlayTimer()
{
    Resume();
}

void BackgroundMusic::OnLoaded()
{
    if (control)
        playTimer.StartOnce(100);
}

void BackgroundMusic::OnFinished()
{
    // Playing again at the end of the track is what loops it.
    Resume();
}

void BackgroundMusic::ApplySettings()
{
    if (!control || !wxFileExists(MusicFile))
        return;
    const bool enabled = TheEditorConfig().volumeEnable;
    const wxMediaState state = control->GetState();
    if (enabled && state != wxMEDIASTATE_PLAYING)
        control->Play();
    if (!enabled && state != wxMEDIASTATE_STOPPED)
        control->Stop();
    control->SetVolume(ControlVolume());
}

void BackgroundMusic::Resume()
{
    if (control && TheEditorConfig().volumeEnable)
        control->Play();
}
