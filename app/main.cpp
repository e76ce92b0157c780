// The program's one option, --version, is answered before anything needs a display; any other
// argument is ignored, and the program reads no environment of its own.
#include "TApplication.h"
#include "TForm1.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("quendravo %s\n", QUENDRAVO_VERSION);
        return 0;
    }
    TApplication application;
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
