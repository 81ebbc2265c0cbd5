#include "app/editor_app.h"

#include "formats/recovery_store.h"
#include "formats/safe_file_writer.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/autosave.h"
#include "ui/config_file.h"
#include "ui/editor_settings.h"
#include "ui/image_handlers.h"
#include "ui/main_frame.h"
#include "ui/translations.h"

#include <wx/uilocale.h>

#include <clocale>

wxIMPLEMENT_APP(EditorApp);

bool EditorApp::OnInit()
{
    InitAppIdentity();
    // Texts in the language LANGUAGE, LC_ALL, LC_MESSAGES or LANG names, where a catalog has it.
    // The toolkit's stock buttons take their labels from the system locale, which is used where
    // it is installed; numbers keep the C format whatever it is.
    wxUILocale::UseDefault();
    std::setlocale(LC_NUMERIC, "C");
    SetUpTranslations(wxString(), CatalogFoldersOfProgram());
    // An interrupted save leaves no temporary file behind.
    RemoveTemporaryFilesOnSignals();
    LoadConfig();
    TheEditorConfig().autosaveSeconds = LoadEditorSettings().autosaveSeconds;
    // wxApp::OnInit is left out on purpose: all it would add is the toolkit's command-line
    // parser, and the only argument the editor takes is a file name, whatever it looks like.
    RegisterImageHandlers();

    auto* frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
    frame->Show();
    SetTopWindow(frame);

    // A file that cannot be read has shown its message; the blank map stays.
    if (argc > 1) {
        startupMapFile = wxFileName(argv[1]);
        frame->LoadMap(startupMapFile);
    }

    // Work an editor lost (a crash, a killed session) is offered back once the window shows.
    frame->CallAfter(
        [frame] { OfferLeftCopies(*frame, RecoveryFolder(TheAppIdentity().appName)); });
    return true;
}
