#include "stream_prompt.h"

#include "model/printable_text.h"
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
    // Each line in one piece: runs in parallel never mix their lines.
    err << opening + text + "\n";
    const bool fileProblem = text == "Failed to open the selected file." ||
                             text == "An error ocurred while writing to the file." ||
                             text == "An error ocurred while reading the file." ||
                             text == "The selected file could not be identified." ||
                             text == IconTooLargeText;
    status = fileProblem ? 2 : 1;
    failed = true;
}

void StreamPrompt::ShowFileError(const std::string& text, const std::string& fileName,
                                 const std::string& reason)
{
    // The reader's own words for a file of no known kind read as a reason on
    // this line; the system's reasons stand as they are.
    std::string why = reason.empty() ? text : reason;
    if (why == "Not a map file")
        why = "not a map file (unknown format)";
    const std::string& named = !namedPath.empty() && fileName == namedPath ? namedAs : fileName;
    err << "tssmap: " + Printable(named) + ": " + Printable(why) + "\n";
    status = 2;
    failed = true;
}

bool StreamPrompt::AskOkCancel(const std::string& text)
{
    if (yes) {
        answered += opening + text + " [OK]\n";
        return true;
    }
    err << opening + text + " [Cancel: give --yes to go on]\n";
    status = 1;
    failed = true;
    return false;
}
