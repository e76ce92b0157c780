// The toolkit's start and end, its event loop, and the system's services that go through it.
#include "ApplicationTitle.h"
#include "QtFocusRing.h"
#include "QtIdleWaiter.h"
#include "QtNative.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFontMetrics>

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

QtApplication::QtApplication() {
    ExitUnlessDisplayReachable();
    qt = std::make_unique<QApplication>(qtArgc, qtArgv);
    // Closing the window only asks the application to terminate; its loop decides when to stop.
    QApplication::setQuitOnLastWindowClosed(false);
    ShowKeyboardFocus(*qt);
    idleWaiter = std::make_unique<QtIdleWaiter>();
}

QtApplication::~QtApplication() {
    idleWaiter.reset();
    qt.reset();
}

void QtApplication::ProcessEvents(bool wait) {
    QCoreApplication::processEvents(wait ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                         : QEventLoop::AllEvents);
}

std::string QtApplication::ExecutablePath() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication&) {
    return std::make_unique<QtApplication>();
}

void Beep() {
    QApplication::beep();
}

int TextHeight(const TFont& font) {
    return QFontMetrics(ToQFont(font)).height();
}

void SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
