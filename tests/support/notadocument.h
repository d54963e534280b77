#pragma once

// What can stand where a document is looked for and must never be read as one: a FIFO
// (opening it would wait for a writer), a link to an endless device, sparse files beyond
// any real document's size, a folder.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct NotADocument {
    const char *name;
    bool (*make)(const std::string &path); // false when the system refuses
};

inline bool MakeSparseFile(const std::string &path, off_t size) {
    std::FILE *file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return ::truncate(path.c_str(), size) == 0;
}

inline const std::vector<NotADocument> &NotDocuments() {
    static const std::vector<NotADocument> kinds{
        {"Fifo", [](const std::string &path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"LinkToDevZero",
         [](const std::string &path) { return ::symlink("/dev/zero", path.c_str()) == 0; }},
        {"SparseTwoGiB",
         [](const std::string &path) { return MakeSparseFile(path, off_t{2} << 30); }},
        {"OneByteBeyondSixteenMiB",
         [](const std::string &path) { return MakeSparseFile(path, (off_t{16} << 20) + 1); }},
        {"Folder", [](const std::string &path) { return ::mkdir(path.c_str(), 0700) == 0; }},
    };
    return kinds;
}
