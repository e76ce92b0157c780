// The teacher's own pictures: each file the page was given goes into the picture folder of the
// page's file system under the name of the picture it replaces, whatever the case of its own name.
// The files are checked as every picture is, when the program loads them.
#include "AsciiCase.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include <dirent.h>

namespace {

constexpr const char* PictureFolder = "/Tamselspiel";

// The folder's entry of that name, ignoring case; empty when there is none.
std::string PictureNamed(const char* name) {
    DIR* folder = ::opendir(PictureFolder);
    if (!folder)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(folder))
        if (CompareIgnoringAsciiCase(entry->d_name, name) == 0)
            found = entry->d_name;
    ::closedir(folder);
    return found;
}

} // namespace

// Returns 1 when the file took a picture's place.
extern "C" EMSCRIPTEN_KEEPALIVE int WebStorePicture(const char* name, const unsigned char* bytes,
                                                    int size) {
    const std::string picture = PictureNamed(name);
    if (picture.empty())
        return 0;
    std::FILE* file = std::fopen((std::string(PictureFolder) + "/" + picture).c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(bytes, 1, std::size_t(size), file) == std::size_t(size);
    return std::fclose(file) == 0 && written ? 1 : 0;
}
