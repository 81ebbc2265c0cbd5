#pragma once

#include "formats/user_prompt.h"

// Speaks to the user through message boxes captioned with the editor's name
// and with no parent window.
class MessageBoxPrompt : public UserPrompt
{
public:
    void ShowError(const std::string& text) override;
    // The text, and under it "file name: reason".
    void ShowFileError(const std::string& text, const std::string& fileName,
                       const std::string& reason) override;
    bool AskOkCancel(const std::string& text) override;
};
