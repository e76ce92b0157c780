/*
 * Draws a paint box on an HTML canvas. On each Paint event the page reports, WebPaintBox starts a
 * paint, wraps the canvas element in a WebCanvas for that one paint, and hands it to the box's
 * Paint. Its fill, line and text calls become 2D-context drawing, with colors turned into CSS
 * strings.
 */
#include "TPaintBox.h"
#include "WebNative.h"

#include <emscripten.h>

#include <cstdio>

// clang-format off
EM_JS(void, PageFillRect, (int id, int left, int top, int right, int bottom, const char* color), {
    var context = WebPage.get(id).q.context;
    context.fillStyle = UTF8ToString(color);
    context.fillRect(left, top, right - left, bottom - top);
});
// The half-pixel offset puts a one-pixel line on pixel centres, so it covers one row of pixels
// instead of blurring across two.
EM_JS(void, PageLine, (int id, int fromX, int fromY, int toX, int toY, const char* color), {
    var context = WebPage.get(id).q.context;
    context.strokeStyle = UTF8ToString(color);
    context.lineWidth = 1;
    context.beginPath();
    context.moveTo(fromX + 0.5, fromY + 0.5);
    context.lineTo(toX + 0.5, toY + 0.5);
    context.stroke();
});
// save and restore keep the clip to this one call. y names the top of the text, so the ascent of a
// '0' in the canvas's font is added to reach the alphabetic baseline.
EM_JS(void, PageText, (int id, int left, int top, int right, int bottom, int x, int y,
                       const char* text, const char* color), {
    var canvas = WebPage.get(id), context = canvas.q.context;
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    context.font = canvas.q.font.css;
    context.fillStyle = UTF8ToString(color);
    context.textBaseline = 'alphabetic';
    context.fillText(UTF8ToString(text), x, y + WebPage.Measure(canvas.q.font, '0').ascent);
    context.restore();
});
// clang-format on

namespace {

// Window and WindowText map to white and black. Any other color is read byte by byte from the low
// end as red, green and blue, so 0x0000ff gives "#ff0000".
std::string CssColor(TColor color) {
    if (color == Colors::Window)
        return "#ffffff";
    if (color == Colors::WindowText)
        return "#000000";
    // Seven characters of #rrggbb plus the terminating null.
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", unsigned(color & 0xff),
                  unsigned(color >> 8 & 0xff), unsigned(color >> 16 & 0xff));
    return css;
}

// The canvas's 2D context, for one paint.
class WebCanvas : public TNativeCanvas {
public:
    explicit WebCanvas(int element) : element(element) {}

    void FillRect(const TRect& rect, TColor color) override {
        PageFillRect(element, rect.Left, rect.Top, rect.Right, rect.Bottom,
                     CssColor(color).c_str());
    }

    void Line(int fromX, int fromY, int toX, int toY, TColor color) override {
        PageLine(element, fromX, fromY, toX, toY, CssColor(color).c_str());
    }

    void Text(const TRect& clip, int x, int y, const std::string& text, TColor color) override {
        PageText(element, clip.Left, clip.Top, clip.Right, clip.Bottom, x, y, text.c_str(),
                 CssColor(color).c_str());
    }

private:
    int element;
};

// A canvas with the role of an image, which the paint box's handler draws on.
class WebPaintBox : public WebControl<TNativePaintBox> {
public:
    WebPaintBox(TForm& owner, TPaintBox& box) : box(box) {
        element = PageNewCanvas(ElementOf(owner), Target(), "img");
    }

    void Invalidate() override { PageInvalidate(element); }

    TSize MeasureText(const std::string& text) const override {
        // Stays {0, 0} if the page writes nothing.
        int size[2] = {0, 0};
        PageMeasureText(element, text.c_str(), size);
        return {size[0], size[1]};
    }

    int Handle(WebEventKind event, int, int) override {
        if (event != WebEventKind::Paint)
            return 0;
        int size[2] = {0, 0};
        // The page readies the canvas for drawing before the box's handler runs.
        PageBeginPaint(element, size);
        WebCanvas canvas(element);
        box.Paint(canvas);
        return 0;
    }

private:
    TPaintBox& box;
};

} // namespace

std::unique_ptr<TNativePaintBox> NewNativePaintBox(TForm& owner, TPaintBox& box) {
    return std::make_unique<WebPaintBox>(owner, box);
}
