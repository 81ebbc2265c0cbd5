#pragma once

class wxMediaCtrl;
class wxTimer;
class wxWindow;

// Loops "bgm.mp3" from the working folder while the preferences enable music.
// The frame owns it and routes to it: the start timer to Start, the play timer
// to OnPlayTimer, the media control's loaded and finished events (identifier
// MediaId) to OnLoaded and OnFinished. The control exists only once Start has
// found the file; until then, and when the platform cannot play, nothing here
// touches one, and a track that cannot be played is silence.
class BackgroundMusic
{
public:
    static constexpr int MediaId = 35;

    // The panel becomes the control's parent; the play timer is the frame's.
    BackgroundMusic(wxWindow* panel, wxTimer& playTimer);

    void Start();
    void OnPlayTimer();
    void OnLoaded();
    void OnFinished();
    // After the Preferences dialog: plays or stops as music is now enabled or
    // not, and takes the new volume. Only while the file and the control exist.
    void ApplySettings();

    wxMediaCtrl* GetControl() const { return control; }

private:
    void Resume();

    wxWindow* panel;
    wxTimer& playTimer;
    wxMediaCtrl* control = nullptr;
};
