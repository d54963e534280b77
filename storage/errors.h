#pragma once

#include <stdexcept>
#include <string>

// A failed file operation of the saved-game reader or writer, with the code and text
// that the player is shown ("File not found", "Disk full", "I/O error 32", ...).
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string &message) : std::runtime_error(message), ErrorCode(code) {}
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
