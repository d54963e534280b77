#pragma once

#include <gtest/gtest.h>

#include "tests/support/temporarydir.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Points HOME, XDG_DATA_HOME and XDG_CONFIG_HOME into a fresh temporary folder for one
// test and puts the old values back afterwards, so no test touches the real menu.
class XdgSandbox : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Root() const;
    std::filesystem::path DataHome() const { return Root() / "data"; }
    std::filesystem::path ConfigHome() const { return Root() / "config"; }

    // Every regular file below Root(), as paths relative to it.
    std::set<std::string> FilesWritten() const;

    // The output of desktop-file-validate for file; a failure when the tool is missing.
    static void ExpectValid(const std::filesystem::path &file);

private:
    struct Saved {
        const char *Name;
        std::optional<std::string> Value;
    };
    TemporaryDir dir_;
    std::vector<Saved> saved_;
};

// Loads the entries with GLib's own loader: a line for each, "file TAB name TAB command
// line TAB working folder", or "file TAB unloadable" (a failure of the test as well).
std::vector<std::string> LoadWithGLib(const std::vector<std::filesystem::path> &files);

// Starts the entry as a GLib-based menu does, given file if any, waits for what it started
// and returns that program's output by lines; a failure of the test when it does not start
// or does not end well.
std::vector<std::string> LaunchWithGLib(const std::filesystem::path &entry,
                                        const std::optional<std::filesystem::path> &file = {});

// Sets or clears one variable of the environment.
void SetEnvironment(const char *name, const std::optional<std::string> &value);
