#include "BenchWindow.h"

#include "TApplication.h"
#include "TForm1.h"

#include <QDir>

#include <cstdio>

bool EnterPictureFolder(const char* pictureFolder) {
    QDir pictures(pictureFolder);
    pictures.cdUp();
    if (QDir::setCurrent(pictures.path()))
        return true;
    std::fprintf(stderr, "no picture folder at %s\n", pictureFolder);
    return false;
}

void StartMainForm(TForm1& form) {
    Form1 = &form;
    Application->Dispatch([&form] { form.DoCreate(); });
}
