/*
 * Runs the program's one application object. It owns the forms, drives the native event loop, and
 * runs handlers through one guarded path that limits nesting and turns exceptions into error
 * boxes. Run shows the main form, then alternates blocking and draining event passes until
 * terminated. Each pass shows the errors that paint handlers queued and resumes due pauses. Forms
 * report their creation and destruction so the others can drop references to a gone form.
 */
#include "TApplication.h"

#include "ApplicationTitle.h"
#include "DuePauses.h"
#include "ErrorBoxText.h"
#include "Native.h"
#include "StackHeadroom.h"
#include "TForm.h"
#include "TickCounter.h"

#include <cassert>

// Set by the constructor and cleared by the destructor; the assert allows only one instance at a
// time.
TApplication* Application = nullptr;

TApplication::TApplication() {
    assert(!Application);
    native = NewNativeApplication(*this);
    Application = this;
    title = ApplicationTitle(native->ExecutablePath());
}

TApplication::~TApplication() {
    ForgetDuePauses();
    // Forms are destroyed while Application still points here, since each form's destructor
    // reports itself through it; the native application goes after them.
    forms.clear();
    native.reset();
    Application = nullptr;
}

void TApplication::Run() {
    if (TForm* main = MainForm())
        main->Show();
    // Each turn checks terminated, blocks until the native side has events, then drains them and
    // runs the queued work without waiting.
    for (ProcessMessages(); !terminated; ProcessMessages())
        native->ProcessEvents(true);
}

void TApplication::ProcessMessages() {
    native->ProcessEvents(false);
    // Errors from paint handlers are only queued while painting; they are shown here, outside any
    // paint.
    ShowQueuedExceptions();
    ResumeDuePauses();
}

void TApplication::FormCreated(TForm& form) {
    // The first form created becomes the main form.
    if (!mainForm)
        mainForm = &form;
    liveForms.push_back(&form);
}

void TApplication::FormDestroyed(TForm& form) {
    if (mainForm == &form)
        mainForm = nullptr;
    std::erase(liveForms, &form);
    // Each remaining form is told, so that one opened from the gone form drops its pointer to it.
    for (TForm* other : liveForms)
        other->FormGone(form);
}

TForm* TApplication::ActiveForm() const {
    for (TForm* form : liveForms)
        if (form->Visible() && form->Native().Active())
            return form;
    return nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms.push_back(std::move(form));
    // OnCreate runs as a dispatched handler, so an exception in it becomes an error box.
    Dispatch([created] { created->DoCreate(); });
}

void TApplication::WaitForEvents(std::uint32_t tick) {
    TickSource().WaitForEvents(tick);
    ShowQueuedExceptions();
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
    return RunHandler(handler, &TApplication::ShowException);
}

bool TApplication::DispatchEvent(const TNotifyEvent& event, TObject* sender) {
    return Dispatch([&event, sender] {
        if (event)
            event(sender);
    });
}

bool TApplication::DispatchPaint(const std::function<void()>& handler) {
    return RunHandler(handler, &TApplication::QueueException);
}

bool TApplication::RunHandler(const std::function<void()>& handler,
                              void (TApplication::*report)(const Exception&)) {
    // A handler is refused with a beep when MaxNestedHandlers are already running or less than
    // HandlerStackReserve bytes of stack remain; false tells the caller it did not run.
    if (dispatchDepth >= MaxNestedHandlers || StackHeadroom() < HandlerStackReserve) {
        Beep();
        return false;
    }
    // The destructor lowers the depth again even when the handler throws something neither catch
    // takes.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nested(dispatchDepth);
    try {
        handler();
    } catch (const Exception& error) {
        (this->*report)(error);
    } catch (const std::exception& error) {
        (this->*report)(Exception(error.what()));
    }
    // True means the handler ran, whether or not it threw.
    return true;
}

void TApplication::ShowException(const Exception& error) {
    // Owned by the main window, so that it opens centred on it and stays above it, and written in
    // its font.
    TForm* owner = MainForm();
    // The count rises before the box opens; a blocking box is closed on return and drops it here,
    // otherwise ErrorBoxClosed drops it later.
    ++openErrorBoxes;
    ShowErrorBox(owner, owner ? owner->Font() : TFont{}, title, ErrorBoxText(error.Message()));
    if (native->ErrorBoxBlocks())
        --openErrorBoxes;
    // Where no window manager runs, nobody hands the keyboard back once the box is gone.
    if (owner && owner->Visible())
        owner->Native().Activate();
}

void TApplication::ErrorBoxClosed() {
    // Never goes below zero, even when a box was counted out already.
    if (openErrorBoxes > 0)
        --openErrorBoxes;
}

void TApplication::QueueException(const Exception& error) {
    queuedErrors.push_back(error);
}

void TApplication::ShowQueuedExceptions() {
    // A box shown here dispatches events itself, which may queue further errors.
    while (!queuedErrors.empty()) {
        // Copied and removed before it is shown, since showing it may push more errors onto the
        // queue.
        const Exception error = queuedErrors.front();
        queuedErrors.erase(queuedErrors.begin());
        ShowException(error);
    }
}
