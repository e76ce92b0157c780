#pragma once

#include "TControl.h"

class TForm;

// A static single-line text that sizes itself to its caption, growing to the right.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& caption);

    // Tells screen readers text once, as news to read out when they are free, such as a result;
    // the caption stays as it is.
    void Announce(const std::string& text);

    bool AutoSize = true;
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void FontChanged() override { AdjustBounds(); }

private:
    void AdjustBounds();

    std::string caption;
};
