#pragma once

#include "render/file_types.h"

#include <wx/string.h>

#include <vector>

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

// A file dialog's type list in the user's language, from the table of file types.
wxString FileTypeWildcard(FileTypeList list);

// The texts of the type lists as the catalogs hold them; every text FileTypeTexts gives is one.
const std::vector<const char*>& FileTypeCatalogTexts();
