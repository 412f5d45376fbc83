#pragma once

#include <string>

namespace lumiva {

/// Why a file could not be read or written: the system's error number, or a refusal of our own.
struct Reason {
    enum class Kind {
        System,          // the system refused; `error` holds its errno
        NotRegularFile,  // a folder, a named pipe, a device: nothing Lumiva reads or writes
        NotAWorld,       // the bytes are not a whole world
    };
    Kind kind = Kind::System;
    int error = 0;

    static Reason system(int error) { return {Kind::System, error}; }
    static Reason notRegularFile() { return {Kind::NotRegularFile, 0}; }
    static Reason notAWorld() { return {Kind::NotAWorld, 0}; }

    friend bool operator==(const Reason&, const Reason&) = default;
};

/// A short Finnish clause for the user, to follow a colon: the usual errno values in plain words, any
/// other by its number and the system's own text.
std::string reasonText(const Reason& reason);

}  // namespace lumiva
