#pragma once
#include "identity/korvane_ui.h"

#include <deque>
#include <string>
#include <vector>

// Answers the manager's questions from a script and records every box, in order.
class ScriptedUi : public korvane::IKorvaneUi {
public:
    struct Box {
        std::string kind; // "message", "question", "okcancel", "error", "warning"
        std::string text;
        bool operator==(const Box&) const = default;
    };

    void showMessage(const std::string& text) override { boxes.push_back({"message", text}); }
    bool askYesNo(const std::string& text) override { return answer("question", text); }
    bool askOkCancel(const std::string& text) override { return answer("okcancel", text); }
    void showError(const std::string& text) override { boxes.push_back({"error", text}); }
    void showWarning(const std::string& text) override { boxes.push_back({"warning", text}); }
    std::filesystem::path chooseGenerator() override
    {
        ++dialogs;
        return chosen;
    }
    void refreshList() override { ++refreshes; }

    std::vector<Box> boxes;
    std::deque<bool> answers; // a question with no answer left is answered No / Cancel
    std::filesystem::path chosen;
    int dialogs = 0;
    int refreshes = 0;

private:
    bool answer(const char* kind, const std::string& text)
    {
        boxes.push_back({kind, text});
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};
