#pragma once
#include <filesystem>
#include <string>

namespace korvane {

// What the identity manager asks of its window. The program shows Qt dialogs; tests answer
// from a script and record.
class IKorvaneUi {
public:
    virtual ~IKorvaneUi() = default;
    // A plain box with the program's title as caption and an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // Boxes captioned "Внимание!": a question with Yes and No (true for Yes), a warning with OK
    // and Cancel (true for OK), an error with OK, a warning with OK.
    virtual bool askYesNo(const std::string& text) = 0;
    virtual bool askOkCancel(const std::string& text) = 0;
    virtual void showError(const std::string& text) = 0;
    virtual void showWarning(const std::string& text) = 0;
    // The open dialog for the generator; empty when nothing was chosen.
    virtual std::filesystem::path chooseGenerator() = 0;
    // Reads the key file list again.
    virtual void refreshList() = 0;
};

} // namespace korvane
