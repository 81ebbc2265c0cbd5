// Runs the tests that need a display. The toolkit is started once for all of them; a toolkit
// assertion or a modal dialog that no test expected fails the running test instead of
// stopping the run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}

// Called after wxTEST_DIALOG's own hook, so it only sees dialogs nobody asked for; a dialog
// left to run would wait for a click that never comes.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str()
                      << "\": " << dialog->GetClassInfo()->GetClassName();
        return wxID_CANCEL;
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // Recovery copies, settings and recent maps of the editors the tests make go to folders of
    // this run, never to the user's; programs the tests start inherit them.
    char stateFolder[] = "/tmp/tss-gui-state-XXXXXX";
    char configFolder[] = "/tmp/tss-gui-config-XXXXXX";
    if (!mkdtemp(stateFolder) || setenv("XDG_STATE_HOME", stateFolder, 1) != 0 ||
        !mkdtemp(configFolder) || setenv("XDG_CONFIG_HOME", configFolder, 1) != 0) {
        std::cerr << "cannot make the state and config folders\n";
        return 1;
    }

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::cerr << "cannot start the toolkit; is there a display?\n";
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    UnexpectedDialogHook dialogHook;
    dialogHook.Register();

    const int result = RUN_ALL_TESTS();

    dialogHook.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(stateFolder, ignored);
    std::filesystem::remove_all(configFolder, ignored);
    return result;
}
