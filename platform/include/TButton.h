#pragma once

#include "TControl.h"

class TForm;

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool CanFocus() const override { return true; }

    TNotifyEvent OnClick;
};
