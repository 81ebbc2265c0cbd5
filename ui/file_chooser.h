#pragma once

#include <wx/string.h>

class wxWindow;

// What a file dialog asks: its title, the name it proposes, its type list, its
// style flags and the folder it starts in (empty: the working folder).
struct FileRequest
{
    wxString title;
    wxString defaultName;
    wxString wildcard;
    long style = 0;
    wxString defaultDir;
};

// Asks the user for a file. The editor uses the toolkit's file dialog; tests
// put a chooser of their own in its place, since the native dialog cannot be
// answered without a person.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // False when the user cancels; else the chosen path and the index of the
    // type selected in the list.
    virtual bool Choose(wxWindow* parent, const FileRequest& request, wxString& path,
                        int& typeIndex) = 0;
};

// The toolkit's file dialog: parent, the request's folder, default position
// and size, window name "filedlg".
class DialogFileChooser : public FileChooser
{
public:
    bool Choose(wxWindow* parent, const FileRequest& request, wxString& path,
                int& typeIndex) override;
};

// The first extension of the type at typeIndex in a wildcard of the file dialogs' form:
// "Maps (*.tsm)|*.tsm;*.ts2" gives "tsm" for index 0. Empty where the index names no type or
// its first pattern has no plain extension.
wxString FirstExtensionOfType(const wxString& wildcard, int typeIndex);
