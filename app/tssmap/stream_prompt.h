#pragma once

#include "formats/user_prompt.h"

#include <iosfwd>
#include <string>

// The editor's questions and messages, on standard error. A question is
// answered OK only when the user said --yes; the questions so answered are
// printed when the prompt ends without a failure, so that a failed run shows
// its failure alone. Remembers the exit status a failure should end with: 2
// for a file that could not be opened, identified, read or written, 1 for
// anything refused.
class StreamPrompt : public UserPrompt
{
public:
    // A subject (a file name) opens every message.
    StreamPrompt(std::ostream& err, bool yes, const std::string& subject = std::string());
    ~StreamPrompt() override;
    StreamPrompt(const StreamPrompt&) = delete;
    StreamPrompt& operator=(const StreamPrompt&) = delete;

    void ShowError(const std::string& text) override;
    // "tssmap: FILE: REASON", whatever the subject: in a batch the line alone
    // tells which file failed and why.
    void ShowFileError(const std::string& text, const std::string& fileName,
                       const std::string& reason) override;
    bool AskOkCancel(const std::string& text) override;
    // Messages about the file at path name it as shown instead: the private
    // copy of standard input, or the file standing in for standard output.
    void NameFile(const std::string& path, const std::string& shown)
    {
        namedPath = path;
        namedAs = shown;
    }

    int FailureStatus() const { return status; }

private:
    std::ostream& err;
    bool yes;
    std::string opening; // "tssmap: " and the subject
    int status = 2;
    bool failed = false;
    std::string answered; // the questions answered OK, not printed yet
    std::string namedPath, namedAs;
};
