#pragma once

#include <map>
#include <optional>
#include <string>

namespace lumiva::test {

/// Sets the process's environment variable `name` (UTF-8) as the program reads it on this system.
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);
std::optional<std::string> environment(const std::string& name);

/// Puts back, when it goes, the variables it was given as they were when it came.
class KeptEnvironment {
public:
    explicit KeptEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) kept_[name] = environment(name);
    }
    KeptEnvironment(const KeptEnvironment&) = delete;
    KeptEnvironment& operator=(const KeptEnvironment&) = delete;
    ~KeptEnvironment()
    {
        for (const auto& [name, value] : kept_) {
            if (value)
                setEnvironment(name, *value);
            else
                unsetEnvironment(name);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> kept_;
};

}  // namespace lumiva::test
