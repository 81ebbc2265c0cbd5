#pragma once

#include "formats/user_prompt.h"

#include <iosfwd>
#include <string>

// The editor's questions and messages, on standard error. A question is
// answered OK only when the user said --yes. Remembers the exit status a
// failure should end with: 2 for a file that could not be opened, identified,
// read or written, 1 for anything refused.
class StreamPrompt : public UserPrompt
{
public:
    StreamPrompt(std::ostream& err, bool yes);

    void ShowError(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;

    int FailureStatus() const { return status; }

private:
    std::ostream& err;
    bool yes;
    int status = 2;
};
