#include "errors.h"

#include <cerrno>

EInOutError InOutErrorOfCode(int code) {
    switch (code) {
    case ErrorFileNotFound:
        return {code, "File not found"};
    case ErrorInvalidFilename:
        return {code, "Invalid filename"};
    case ErrorTooManyOpenFiles:
        return {code, "Too many open files"};
    case ErrorAccessDenied:
        return {code, "File access denied"};
    case ErrorReadBeyondEnd:
        return {code, "Read beyond end of file"};
    case ErrorDiskFull:
        return {code, "Disk full"};
    default:
        return {code, "I/O error " + std::to_string(code)};
    }
}

EInOutError InOutErrorFromErrno(int err) {
    switch (err) {
    case ENOENT:
        return InOutErrorOfCode(ErrorFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        return InOutErrorOfCode(ErrorInvalidFilename);
    case EMFILE:
    case ENFILE:
        return InOutErrorOfCode(ErrorTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    // Windows answers a folder opened as a file with "access denied"; so do we.
    case EISDIR:
        return InOutErrorOfCode(ErrorAccessDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return InOutErrorOfCode(ErrorDiskFull);
    default:
        // The system's own number, even where it coincides with a code of the table
        // (EIO is 5): the message then still tells the two apart.
        return {err, "I/O error " + std::to_string(err)};
    }
}
