#include "ui/background_music.h"

#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/mediactrl.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int PlayTimerId = 34;

// Half a second of silence as MPEG-1 Layer III: mono frames at 32 kbit/s and
// 44.1 kHz, 104 bytes each, whose side information and main data are all
// zero, so every granule decodes to nothing.
std::string SilentMp3()
{
    std::string frame(104, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB'; // MPEG-1, Layer III, no CRC
    frame[2] = '\x10'; // 32 kbit/s, 44.1 kHz, no padding
    frame[3] = '\xC0'; // mono
    std::string track;
    for (int i = 0; i < 20; ++i)
        track += frame;
    return track;
}

// Runs the event loop until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition, int seconds = 10)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

// A panel that routes the play timer and the media events to the music, as
// the main frame does, and counts them.
class BackgroundMusicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        oldFolder = wxGetCwd();
        folder = fs::temp_directory_path() / ("music-test-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(wxSetWorkingDirectory(folder.string()));

        frame = new wxFrame(nullptr, wxID_ANY, "music");
        panel = new wxPanel(frame, wxID_ANY);
        playTimer = std::make_unique<wxTimer>(panel, PlayTimerId);
        music = std::make_unique<BackgroundMusic>(panel, *playTimer);
        panel->Bind(
            wxEVT_TIMER,
            [this](wxTimerEvent&) {
                ++playTimerRuns;
                music->OnPlayTimer();
            },
            PlayTimerId);
        panel->Bind(
            wxEVT_MEDIA_LOADED,
            [this](wxMediaEvent&) {
                ++loaded;
                music->OnLoaded();
            },
            BackgroundMusic::MediaId);
        panel->Bind(
            wxEVT_MEDIA_FINISHED,
            [this](wxMediaEvent&) {
                ++finished;
                music->OnFinished();
            },
            BackgroundMusic::MediaId);
        frame->Show();
    }

    void TearDown() override
    {
        playTimer->Stop();
        frame->Destroy();
        WaitFor([] { return !wxTheApp->Pending(); }, 2);
        music.reset();
        playTimer.reset();
        wxSetWorkingDirectory(oldFolder);
        fs::remove_all(folder);
        TheEditorConfig() = EditorConfig{};
    }

    void WriteTrack() { std::ofstream(folder / "bgm.mp3", std::ios::binary) << SilentMp3(); }

    wxMediaState State() const { return music->GetControl()->GetState(); }

    wxString oldFolder;
    fs::path folder;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    std::unique_ptr<wxTimer> playTimer;
    std::unique_ptr<BackgroundMusic> music;
    int playTimerRuns = 0, loaded = 0, finished = 0;
};

TEST_F(BackgroundMusicTest, WithoutTheFileThereIsNoControlAndSettingsTouchNothing)
{
    struct Case
    {
        const char* what;
        bool folderInstead;
    };
    for (const Case& c : {Case{"no file", false}, Case{"a folder named bgm.mp3", true}}) {
        if (c.folderInstead)
            fs::create_directory(folder / "bgm.mp3");
        music->Start();
        EXPECT_EQ(music->GetControl(), nullptr) << c.what;
        EXPECT_FALSE(playTimer->IsRunning()) << c.what;
        for (const bool enabled : {true, false}) {
            TheEditorConfig().volumeEnable = enabled;
            music->ApplySettings();
        }
        EXPECT_EQ(panel->GetChildren().GetCount(), 0u) << c.what;
    }
    // Adding the file later brings no music during this run.
    WriteTrack();
    music->ApplySettings();
    EXPECT_EQ(music->GetControl(), nullptr);
}

TEST_F(BackgroundMusicTest, DisabledMusicLoadsWithoutPlayingAndFollowsThePreferences)
{
    WriteTrack();
    TheEditorConfig().volumeEnable = false;
    music->Start();
    wxMediaCtrl* control = music->GetControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetId(), BackgroundMusic::MediaId);
    EXPECT_EQ(control->GetName(), "mediaCtrl");
    EXPECT_EQ(control->GetParent(), panel);
    EXPECT_FALSE(control->IsShown());
    EXPECT_NEAR(control->GetVolume(), 0.5, 1e-6);
    EXPECT_TRUE(playTimer->IsRunning());

    // Loaded, and the play timer that the load schedules has run: still silent.
    ASSERT_TRUE(WaitFor([&] { return loaded > 0; }));
    const int runsBefore = playTimerRuns;
    ASSERT_TRUE(WaitFor([&] { return playTimerRuns > runsBefore; }));
    // Playing starts asynchronously: give it a second to show.
    EXPECT_FALSE(WaitFor([&] { return State() == wxMEDIASTATE_PLAYING; }, 1));

    struct Step
    {
        bool enabled;
        int volume;
        wxMediaState expected;
    };
    const Step steps[] = {
        {true, 80, wxMEDIASTATE_PLAYING},
        {false, 80, wxMEDIASTATE_STOPPED},
        {true, 30, wxMEDIASTATE_PLAYING},
    };
    for (const Step& step : steps) {
        TheEditorConfig().volumeEnable = step.enabled;
        TheEditorConfig().volume = step.volume;
        music->ApplySettings();
        EXPECT_TRUE(WaitFor([&] { return State() == step.expected; }))
            << "enabled " << step.enabled << ": state " << State();
        EXPECT_NEAR(control->GetVolume(), step.volume * 0.01, 1e-6); // kept as a float
    }
}

TEST_F(BackgroundMusicTest, VolumeZeroPlaysSilentlyAndTheTrackLoops)
{
    WriteTrack();
    TheEditorConfig().volume = 0;
    music->Start();
    ASSERT_NE(music->GetControl(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return State() == wxMEDIASTATE_PLAYING; }));
    EXPECT_DOUBLE_EQ(music->GetControl()->GetVolume(), 0.0);

    // Each end of the track starts it again.
    ASSERT_TRUE(WaitFor([&] { return finished >= 2; }));
    EXPECT_TRUE(WaitFor([&] { return State() == wxMEDIASTATE_PLAYING; }));
}

} // namespace
