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

namespace {

// The program takes no arguments, so Qt must not see any either (no -platform, -style, ...).
int qtArgc = 1;
char qtProgramName[] = "quendravo";
char* qtArgv[] = {qtProgramName, nullptr};

} // namespace

TNativeApplication::~TNativeApplication() {
    IdleWaiter.reset();
    Qt.reset();
}

TApplication::TApplication() : native(std::make_unique<TNativeApplication>()) {
    assert(!Application);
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
