// Prints the version resource of FILE as the Explorer's properties show it: the numbers of its
// fixed part, then "name=value" for each text, one a line, in the file's first language.
//   read_version.exe FILE
#include <windows.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    DWORD size = GetFileVersionInfoSizeW(argv[1], nullptr);
    if (size == 0)
        return 1;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(argv[1], 0, size, data.data()))
        return 1;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
        return 1;
    std::printf("%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return 1;
    for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileDescription",
                                L"FileVersion", L"CompanyName", L"LegalCopyright"}) {
        wchar_t path[128];
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length))
            std::printf("%ls=%ls\n", name, value);
    }
    return 0;
}
