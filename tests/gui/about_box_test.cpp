/*
 * Tests for the about box: MakeAboutInfo's fields are compared with fixed texts, and ShowAboutBox
 * is run under wxTEST_DIALOG with a modal expectation that records the dialog's title and answers
 * OK. Each test calls InitAppIdentity first, since the name is read from TheAppIdentity.
 */
#include "ui/about_box.h"

#include "model/app_identity.h"

#include <gtest/gtest.h>

#include <wx/generic/aboutdlgg.h>
#include <wx/testing.h>

namespace {

TEST(AboutBox, InfoCarriesTheEditorsIdentity)
{
    InitAppIdentity();
    const wxAboutDialogInfo info = MakeAboutInfo();

    EXPECT_EQ(info.GetName(), wxString::FromUTF8(TheAppIdentity().displayName));
    EXPECT_FALSE(info.GetName().empty());
    EXPECT_EQ(info.GetVersion(), "1.0");
    EXPECT_EQ(info.GetDescription(),
              "The Tessarch Series Map Editor is a multi-platform program\n"
              "that allows you to create and share custom maps for the Tessarch series\n"
              "of games using any computer easily and quickly. See the ReadMe file for details.\n"
              "\n"
              "Check for updates at the editor website.\n"
              "Comments or questions are welcome in its issue tracker.");
    EXPECT_EQ(info.GetCopyright(), "Copyright (C) 2026 The Tessarch Series Map Editor developers");
    EXPECT_EQ(info.GetWebSiteURL(), "https://github.com/tessarch/TSSMapEditor");
    // No description of its own: the address is the link's text.
    EXPECT_EQ(info.GetWebSiteDescription(), info.GetWebSiteURL());
    // None of the optional parts of the info is set.
    EXPECT_FALSE(info.HasIcon() || info.HasLicence() || info.HasDevelopers() ||
                 info.HasDocWriters() || info.HasArtists() || info.HasTranslators());
}

// Answers the about box with OK, noting its title.
class ExpectAboutBox : public wxExpectModalBase<wxGenericAboutDialog, ExpectAboutBox>
{
public:
    // Keeps a pointer to the caller's string, which must outlive the expectation.
    explicit ExpectAboutBox(wxString& title) : title(&title) {}

protected:
    // Called when the expected modal is shown; the returned id becomes the dialog's result.
    int OnInvoked(wxGenericAboutDialog* dialog) const override
    {
        *title = dialog->GetTitle();
        return wxID_OK;
    }

private:
    wxString* title;
};

TEST(AboutBox, ShowsAModalBoxTitledWithTheName)
{
    InitAppIdentity();
    wxString title;
    // Fails the test if no such modal appears or an unexpected one does.
    wxTEST_DIALOG(ShowAboutBox(nullptr), ExpectAboutBox(title));
    EXPECT_EQ(title, "About Tessarch Series Map Editor");
}

} // namespace
