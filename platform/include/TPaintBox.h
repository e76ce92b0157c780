// A control that shows what its OnPaint handler draws on its canvas whenever the control needs
// painting, such as a chart. It takes no focus; screen readers hear its accessible name and
// description.
#pragma once

#include "TCanvas.h"
#include "TControl.h"

#include <memory>

class TForm;

class TPaintBox : public TControl {
public:
    explicit TPaintBox(TForm& owner);
    ~TPaintBox() override;

    // Runs inside a paint: an error it raises is shown once the paint is over (see
    // TApplication::DispatchPaint).
    TNotifyEvent OnPaint;

    // Marks the control for painting, so that OnPaint runs again soon.
    void Invalidate();
    // The native side paints: OnPaint draws on surface through Canvas.
    void Paint(TNativeCanvas& surface);

private:
    std::unique_ptr<TCanvas> canvas;

public:
    TCanvas* const Canvas;
};
