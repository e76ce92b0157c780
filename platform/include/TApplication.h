// The application object: owns the toolkit, creates the forms, runs the event loop, and is the one
// place where an error that escapes a handler is caught and shown.
#pragma once

#include "Exception.h"
#include "TObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
// The toolkit's side of the application; each window backend implements it.
class TNativeApplication;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form of class F into reference; its creation handler has run when this returns.
    // The first form created becomes the main form (see MainForm).
    template <class F> void CreateForm(F*& reference) {
        auto form = std::make_unique<F>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and dispatches events, one at a time, until termination is requested
    // and the handler that was running has returned.
    void Run();

    // Dispatches every pending event, then shows the errors that painting queued meanwhile, then
    // resumes the pauses that fell due and were held back (see ResumeAtTick).
    void ProcessMessages();
    // Sleeps until an event arrives or the tick counter reaches tick.
    void WaitForEvents(std::uint32_t tick);

    void Terminate() { terminated = true; }
    bool Terminated() const { return terminated; }

    // Labels the error boxes; derived from the executable's file name.
    const std::string& Title() const { return title; }

    // Runs a handler as one event's dispatch: an error it raises is shown, then work goes on.
    // Every command started inside another's pause runs on the same stack. Far beyond any real
    // use, a bound keeps a held-down key from nesting handlers until the stack overflows: at most
    // MaxNestedHandlers, and fewer when the stack the system gives has no room for another. Past
    // it the handler does not run, the user hears a beep, and this returns false.
    bool Dispatch(const std::function<void()>& handler);
    // A control's event, when one is set, dispatched as above with the control as its sender.
    bool DispatchEvent(const TNotifyEvent& event, TObject* sender);
    // The same for a handler that draws inside a paint, where no modal box may open: an error it
    // raises is queued (see QueueException).
    bool DispatchPaint(const std::function<void()>& handler);
    // How many handlers are running, each inside a pause of the one before.
    int DispatchDepth() const { return dispatchDepth; }
    static constexpr int MaxNestedHandlers = 256;
    // The default error display: a modal stop box with the title and the message.
    void ShowException(const Exception& error);
    // For errors raised inside a paint, where no modal box may open: shown right after that
    // dispatch round.
    void QueueException(const Exception& error);
    // Whether an error box is open: from ShowException until its box is closed.
    bool ErrorBoxOpen() const { return openErrorBoxes > 0; }
    // Reported by a backend whose box is still open when ShowErrorBox returns.
    void ErrorBoxClosed();

    // The first form created, for as long as it lives; closing it ends the program.
    TForm* MainForm() const { return mainForm; }
    // The shown form that has the keyboard, or nullptr.
    TForm* ActiveForm() const;

    TNativeApplication& Native() const { return *native; }

private:
    friend class TForm; // each form tells when it is created and destroyed
    void FormCreated(TForm& form);
    void FormDestroyed(TForm& form);

    void AdoptForm(std::unique_ptr<TForm> form);
    bool RunHandler(const std::function<void()>& handler,
                    void (TApplication::*report)(const Exception&));
    void ShowQueuedExceptions();

    std::unique_ptr<TNativeApplication> native;
    std::vector<std::unique_ptr<TForm>> forms;
    std::vector<TForm*> liveForms; // every form, also those made outside CreateForm
    TForm* mainForm = nullptr;
    std::vector<Exception> queuedErrors;
    std::string title;
    bool terminated = false;
    int dispatchDepth = 0;
    int openErrorBoxes = 0;
};

extern TApplication* Application;
