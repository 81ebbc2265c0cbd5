#include "app/editor_app.h"

#include "formats/recovery_store.h"
#include "formats/safe_file_writer.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "ui/config_file.h"
#include "ui/editor_settings.h"
#include "ui/image_handlers.h"
#include "ui/main_frame.h"
#include "ui/recovery_offer.h"
#include "ui/translations.h"

#include <wx/uilocale.h>

#include <clocale>

#include <cstdio>
#include <cstring>

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

namespace {

const char* const EditorUsage =
    "usage: TSSMapEditor [MAP-FILE]\n"
    "       TSSMapEditor --help | --version\n"
    "Opens the editor, with MAP-FILE (a .tss, .tsm, .ts2 or .tsr map) when one is\n"
    "given. Any other argument is taken as a file name; write ./--help for a map\n"
    "of that name. tssmap does the same work from the command line.\n"
    "\n"
    "Report bugs to the project's issue tracker.\n"
    "Home page: <https://github.com/tessarch/TSSMapEditor>\n";

// --version and --help are answered before the toolkit starts, so that they
// need no display and open no window; 2 when the answer could not be written.
int AnswerWithoutWindow(const char* argument)
{
    if (std::strcmp(argument, "--version") == 0) {
        InitAppIdentity();
        std::printf("%s %s\n", TheAppIdentity().appName.c_str(), TheAppIdentity().version.c_str());
    } else {
        std::fputs(EditorUsage, stdout);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0))
        return AnswerWithoutWindow(argv[1]);
    return wxEntry(argc, argv);
}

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
