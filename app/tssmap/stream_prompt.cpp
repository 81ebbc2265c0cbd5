#include "stream_prompt.h"

#include "render/image_encoder.h"

#include <ostream>

StreamPrompt::StreamPrompt(std::ostream& err, bool yes) : err(err), yes(yes) {}

void StreamPrompt::ShowError(const std::string& text)
{
    err << "tssmap: " << text << "\n";
    const bool fileProblem = text == "Failed to open the selected file." ||
                             text == "An error ocurred while writing to the file." ||
                             text == "An error ocurred while reading the file." ||
                             text == "The selected file could not be identified." ||
                             text == IconTooLargeText;
    status = fileProblem ? 2 : 1;
}

bool StreamPrompt::AskOkCancel(const std::string& text)
{
    err << "tssmap: " << text << (yes ? " [OK]" : " [Cancel: give --yes to go on]") << "\n";
    if (!yes)
        status = 1;
    return yes;
}
