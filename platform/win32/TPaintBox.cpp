/*
 * Shows what the OnPaint handler draws through Canvas. On each paint, the canvas's device context
 * is pointed at an off-screen bitmap, and the handler runs through the application's paint
 * dispatch. The bitmap is then copied to the screen. Invalidate asks for a repaint.
 */
#include "TPaintBox.h"

#include "PaintedControl.h"

namespace {

// Shows what OnPaint draws. It draws into a bitmap first and shows it whole, so a chart never
// flickers while it is drawn anew.
class TPaintBoxView : public TPaintedControl {
public:
    TPaintBoxView(TPaintBox& box, const TForm& owner) : TPaintedControl(owner), box(box) {}

private:
    void Paint(HDC dc) override {
        RECT area;
        GetClientRect(Handle, &area);
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        // Clears to the form's background, so whatever OnPaint leaves undrawn matches the window.
        FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
        TNativeCanvas& canvas = box.Canvas->Native();
        canvas.Dc = memory;
        Application->DispatchPaint([this] {
            if (box.OnPaint)
                box.OnPaint(&box);
        });
        // The canvas has a device context only while the handler runs.
        canvas.Dc = nullptr;
        BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
        // The old bitmap goes back in first, because GDI cannot delete a bitmap that is still
        // selected into a DC.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }

    TPaintBox& box;
};

} // namespace

TPaintBox::TPaintBox(TForm& owner)
    : TControl(std::make_unique<TPaintBoxView>(*this, owner)),
      nativeCanvas(std::make_unique<TNativeCanvas>(TNativeCanvas{HandleOf(*this)})),
      canvas(std::make_unique<TCanvas>(*nativeCanvas)), Canvas(canvas.get()) {}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Invalidate() {
    // No erase, because Paint covers the whole area itself.
    InvalidateRect(HandleOf(*this), nullptr, FALSE);
}
