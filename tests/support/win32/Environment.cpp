#include "support/Environment.h"

#include <cstdlib>

#include "persistence/win32/WinFiles.h"

namespace lumiva::test {

// The program reads its environment wide; the C runtime keeps the narrow copy in step.
void setEnvironment(const std::string& name, const std::string& value)
{
    ::_wputenv_s(winfiles::wide(name).c_str(), winfiles::wide(value).c_str());
}

// An empty value is how the C runtime removes a variable.
void unsetEnvironment(const std::string& name)
{
    ::_wputenv_s(winfiles::wide(name).c_str(), L"");
}

std::optional<std::string> environment(const std::string& name)
{
    const wchar_t* value = ::_wgetenv(winfiles::wide(name).c_str());
    return value ? std::optional<std::string>(winfiles::narrow(value)) : std::nullopt;
}

}  // namespace lumiva::test
