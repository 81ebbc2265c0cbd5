#include "stream_prompt.h"

#include "render/image_encoder.h"

#include <ostream>

StreamPrompt::StreamPrompt(std::ostream& err, bool yes, const std::string& subject)
    : err(err), yes(yes), opening("tssmap: " + (subject.empty() ? subject : subject + ": "))
{}

StreamPrompt::~StreamPrompt()
{
    if (!failed)
        err << answered;
}

void StreamPrompt::ShowError(const std::string& text)
{
    err << opening << text << "\n";
    const bool fileProblem = text == "Failed to open the selected file." ||
                             text == "An error ocurred while writing to the file." ||
                             text == "An error ocurred while reading the file." ||
                             text == "The selected file could not be identified." ||
                             text == IconTooLargeText;
    status = fileProblem ? 2 : 1;
    failed = true;
}

bool StreamPrompt::AskOkCancel(const std::string& text)
{
    if (yes) {
        answered += opening + text + " [OK]\n";
        return true;
    }
    err << opening << text << " [Cancel: give --yes to go on]\n";
    status = 1;
    failed = true;
    return false;
}
