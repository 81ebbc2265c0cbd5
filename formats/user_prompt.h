#pragma once

#include <string>

// How core code speaks to the user: the GUI shows message boxes captioned with
// the display name, tests record the calls and answer them.
class UserPrompt
{
public:
    virtual ~UserPrompt() = default;

    // An error with an OK button.
    virtual void ShowError(const std::string& text) = 0;
    // An error about a file: the text, then which file and why (the system's
    // reason or the reader's), for a prompt that can show them on a line of
    // their own. The default shows the text alone.
    virtual void ShowFileError(const std::string& text, const std::string& /*fileName*/,
                               const std::string& /*reason*/)
    {
        ShowError(text);
    }
    // A warning the user may turn back from: true for OK, false for Cancel.
    virtual bool AskOkCancel(const std::string& text) = 0;
};

// The text of a file error on the lines a prompt shows: the text, then
// "file name: reason" (the name alone without a reason).
inline std::string FileErrorText(const std::string& text, const std::string& fileName,
                                 const std::string& reason)
{
    return text + "\n" + fileName + (reason.empty() ? std::string() : ": " + reason);
}
