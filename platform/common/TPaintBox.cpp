/*
 * A control drawn by its OnPaint handler, whose canvas reaches the native surface only while one
 * Paint call runs.
 */
#include "TPaintBox.h"

#include "Native.h"
#include "TApplication.h"

TPaintBox::TPaintBox(TForm& owner)
    : TControl(NewNativePaintBox(owner, *this)),
      canvas(std::make_unique<TCanvas>(static_cast<const TNativePaintBox&>(Native()))),
      Canvas(canvas.get()) {}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Invalidate() {
    static_cast<TNativePaintBox&>(Native()).Invalidate();
}

void TPaintBox::Paint(TNativeCanvas& surface) {
    canvas->SetSurface(&surface);
    // The handler runs inside the application's paint dispatch, with the surface already in place.
    Application->DispatchPaint([this] {
        if (OnPaint)
            OnPaint(this);
    });
    // Cleared so the canvas keeps no pointer to the surface after this call returns.
    canvas->SetSurface(nullptr);
}
