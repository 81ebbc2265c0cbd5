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
    // A warning the user may turn back from: true for OK, false for Cancel.
    virtual bool AskOkCancel(const std::string& text) = 0;
};
