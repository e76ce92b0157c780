// The Qt side of the application object: the toolkit's start and end, and its event loop.
#include "TApplication.h"

#include "ApplicationTitle.h"
#include "Backend.h"
#include "IdleWaiter.h"
#include "QtNative.h"
#include "TForm.h"

#include <QApplication>
#include <QEventLoop>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <xcb/xcb.h>

namespace {

// The program takes no arguments, so Qt must not see any either (no -platform, -style, ...).
int qtArgc = 1;
char qtProgramName[] = "quendravo";
char* qtArgv[] = {qtProgramName, nullptr};

// Where Qt will show the windows on X11 and cannot reach the display, it aborts with advice to
// reinstall the program. Say instead, on one line, which display could not be opened, and end.
void ExitUnlessDisplayReachable() {
    // Another platform asked for, or a Wayland session Qt may prefer, is Qt's to report.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform ? std::string(platform).rfind("xcb", 0) != 0
                 : std::getenv("WAYLAND_DISPLAY") != nullptr)
        return;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached)
        return;
    std::error_code error;
    const std::string program =
        ApplicationTitle(std::filesystem::read_symlink("/proc/self/exe", error).string());
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        std::fprintf(stderr, "%s: Die Anzeige %s kann nicht geöffnet werden.\n", program.c_str(),
                     display);
    else
        std::fprintf(stderr, "%s: Keine Anzeige angegeben (DISPLAY ist nicht gesetzt).\n",
                     program.c_str());
    std::exit(1);
}

} // namespace

TNativeApplication::~TNativeApplication() {
    IdleWaiter.reset();
    Qt.reset();
}

TApplication::TApplication() : native(std::make_unique<TNativeApplication>()) {
    assert(!Application);
    ExitUnlessDisplayReachable();
    native->Qt = std::make_unique<QApplication>(qtArgc, qtArgv);
    Application = this;
    // Closing the window only asks us to terminate; the loop below decides when to stop.
    QApplication::setQuitOnLastWindowClosed(false);
    native->IdleWaiter = std::make_unique<TIdleWaiter>();
    title = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

TApplication::~TApplication() {
    forms.clear();
    native.reset();
    Application = nullptr;
}

void TApplication::Run() {
    if (TForm* main = MainForm())
        main->Show();
    while (!terminated) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ShowQueuedExceptions();
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ShowQueuedExceptions();
}

void Beep() {
    QApplication::beep();
}
