// Reading a picture file named the way the program names them: "\" separators, relative to the
// working directory. Each system reads it its own way (posix/, win32/).
#pragma once

#include "Exception.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A file that is there and readable but larger than the reader accepts. The picture class that
// asked for it reports the refusal in its own terms.
class EPictureFileTooLarge : public Exception {
public:
    EPictureFileTooLarge(const std::string& path, std::size_t limit)
        : Exception("Datei " + path + " ist größer als " + std::to_string(limit) + " Bytes") {}
};

// The whole content of the regular file at path, relative to the working directory. Where the
// file system tells letter case apart, a name that does not exist as written is looked up again
// ignoring ASCII letter case, one path component at a time: the names keep the case they had on
// the system the pictures were made on.
// Throws EFOpenError(path) when there is no such regular file or it cannot be read (a folder,
// FIFO or device never blocks and is refused), and EPictureFileTooLarge when it holds more than
// maxBytes.
std::vector<unsigned char> ReadPictureFile(const std::string& path, std::size_t maxBytes);

// What the readers of each system share: reads through read(buffer, room), which returns the
// bytes it read, 0 at the end or a negative number on an error, up to the end of a file whose
// size was given as size. Throws EFOpenError(path) on an error and EPictureFileTooLarge when the
// size, or what was read, is over maxBytes.
std::vector<unsigned char>
ReadToEnd(const std::string& path, unsigned long long size, std::size_t maxBytes,
          const std::function<std::ptrdiff_t(unsigned char* buffer, std::size_t room)>& read);
