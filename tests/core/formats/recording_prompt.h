#pragma once

#include "formats/user_prompt.h"

#include <deque>
#include <string>
#include <vector>

// Records every message and question as "error: text" or "ask: text", in
// order, and answers questions from a queue (OK once it is empty).
class RecordingPrompt : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { calls.push_back("error: " + text); }

    bool AskOkCancel(const std::string& text) override
    {
        calls.push_back("ask: " + text);
        // With an empty queue every question is confirmed, so a test that sets no answers goes on
        // as if the user pressed OK.
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> calls;
    // Read front first: the first question takes the first answer, and each question uses up one.
    std::deque<bool> answers;
};

namespace Messages {
const std::string OpenFailed = "error: Failed to open the selected file.";
const std::string NotIdentified = "error: The selected file could not be identified.";
const std::string ReadFailed = "error: An error ocurred while reading the file.";
const std::string WriteFailed = "error: An error ocurred while writing to the file.";
const std::string SizeError = "error: The map dimensions are incompatible with old map formats.";
const std::string TssTooLarge = "error: The map dimensions are larger than 255x255, the largest "
                                "size a TSS map can hold. The map has not been saved.";
const std::string TileWarning =
    "ask: Some tiles aren't compatible with the selected map type. Terrains will be transformed "
    "into plains or pipes accordingly and incompatible units will be deleted in the saved file.";
const std::string CropWarning = "ask: The map dimensions are larger than 30x20. The saved map "
                                "will be cropped to fit the required dimensions.";
} // namespace Messages
