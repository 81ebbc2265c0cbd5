#pragma once

#include "formats/user_prompt.h"

// Speaks to the user through message boxes captioned with the editor's name
// and with no parent window.
class MessageBoxPrompt : public UserPrompt
{
public:
    void ShowError(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
};
