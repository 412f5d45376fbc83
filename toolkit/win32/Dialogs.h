#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/Toolkit.h"

// The common dialogs and message boxes, modal to `owner`, with the program's texts in UTF-8. Every call
// uses the wide entry points, so that any name of any script works.
namespace lumiva::win32dialogs {

/// ChooseColorW opening on `initial` with the custom-colour part open and 16 black custom colours.
std::optional<Colour> chooseColour(HWND owner, Colour initial);
/// GetSaveFileNameW or GetOpenFileNameW: the title, the one filter and the starting folder of `options`.
std::optional<std::string> fileName(HWND owner, const FileDialogOptions& options, bool save);
/// MessageBoxW with the warning icon and OK.
void warning(HWND owner, const std::string& text);
/// MessageBoxW with the question icon, Yes and No, `byDefault` the default button; true for Yes.
bool askYesNo(HWND owner, const std::string& text, Answer byDefault);
/// Our own small modal dialog: the prompt, one text field holding `defaultText`, OK and Peruuta.
std::optional<std::string> inputBox(HWND owner, const std::string& prompt, const std::string& defaultText);

}  // namespace lumiva::win32dialogs
