#pragma once

#include "TControl.h"

class TForm;

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& caption);

    bool CanFocus() const override { return true; }

    TNotifyEvent OnClick;
    // Runs OnClick as an event of its own, as a press of the button does.
    void Click();

private:
    std::string caption;
};
