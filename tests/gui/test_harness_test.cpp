// The GUI tests depend on their harness to turn a stray dialog or assertion into a failure
// rather than a hang or a silent pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace {

TEST(TestHarness, ExpectedMessageBoxIsAnswered)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Replace it?", "Test", wxYES_NO | wxICON_QUESTION),
                  wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(answer, wxNO);
}

TEST(TestHarness, UnexpectedMessageBoxFailsAndIsCancelled)
{
    static int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = wxMessageBox("Nobody expects this", "Test", wxOK | wxCANCEL),
                            "unexpected modal dialog");
    EXPECT_EQ(answer, wxCANCEL);
}

TEST(TestHarness, ToolkitAssertionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("broken invariant"), "broken invariant");
}

} // namespace
