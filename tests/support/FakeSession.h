// What a plain test of the platform's rules starts from: the recording backend reset, an
// application over it and a main form, shown; both go, the form first, when the session ends.
#pragma once

#include "FakeNative.h"
#include "TApplication.h"
#include "TForm.h"

#include <memory>
#include <string>

struct TFakeSession {
    explicit TFakeSession(const std::string& caption = "Main") {
        Fake::Reset();
        application = std::make_unique<TApplication>();
        form = std::make_unique<TForm>();
        form->SetCaption(caption);
        form->SetBounds(100, 80, 640, 480);
    }
    ~TFakeSession() {
        form.reset();
        application.reset();
    }
    TFakeSession(const TFakeSession&) = delete;
    TFakeSession& operator=(const TFakeSession&) = delete;

    // Finishes the form's creation and shows it, as the program does before its loop.
    TForm& Shown() {
        form->Loaded();
        form->Show();
        return *form;
    }

    std::unique_ptr<TApplication> application;
    std::unique_ptr<TForm> form;
};
