/*
 * Changes and reads the test process's own environment, replacing any value already there.
 */
#include "support/Environment.h"

#include <cstdlib>

namespace lumiva::test {

void setEnvironment(const std::string& name, const std::string& value)
{
    ::setenv(name.c_str(), value.c_str(), 1);
}

void unsetEnvironment(const std::string& name)
{
    ::unsetenv(name.c_str());
}

std::optional<std::string> environment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // A variable set to an empty value gives an empty string; only an unset one gives nothing.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace lumiva::test
