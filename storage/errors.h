#pragma once

#include <stdexcept>
#include <string>

// A failed file operation of the saved-game reader or writer, with the code and text
// that the player is shown ("File not found", "Disk full", "I/O error 32", ...).
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string &message)
        : std::runtime_error(message), ErrorCode(code) {}
    int ErrorCode;
};

// A write to the settings file that the system refused: "Unable to write to <path>".
class ESettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that the reader refuses because it would take the game out of its ranges.
class EInvalidGameFile : public std::runtime_error {
public:
    EInvalidGameFile() : std::runtime_error("Soubor není platnou uloženou hrou") {}
};

// The codes the player may meet besides the system's own numbers.
inline constexpr int ErrorFileNotFound = 2;
inline constexpr int ErrorInvalidFilename = 3;
inline constexpr int ErrorTooManyOpenFiles = 4;
inline constexpr int ErrorAccessDenied = 5;
inline constexpr int ErrorReadBeyondEnd = 100;
inline constexpr int ErrorDiskFull = 101;

// The error for a code of the table above; any other code is "I/O error <code>".
EInOutError InOutErrorOfCode(int code);
// The error the player is shown for a failed system call with this errno.
EInOutError InOutErrorFromErrno(int err);
