// What every control's element does, whatever its kind, and the canvas that picture boxes and
// paint boxes share. The C++ functions at the end are what every control calls: they bring this
// file, and so the script above them, into the program from the static library.
#include "WebNative.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, PagePlace, (int element, int left, int top, int width, int height), {
    var control = WebPage.get(element);
    var style = control.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    if (control.q && control.q.placed) control.q.placed();
});
EM_JS(void, PageSetFont, (int element, const char* name, int height), {
    WebPage.SetFont(element, UTF8ToString(name), height);
});
EM_JS(void, PageSetText, (int element, const char* text), {
    var control = WebPage.get(element);
    (control.q && control.q.text ? control.q.text : control).textContent = UTF8ToString(text);
});
EM_JS(void, PageSetAttribute, (int element, const char* name, const char* value), {
    var part = WebPage.Focusable(WebPage.get(element));
    var text = UTF8ToString(value);
    if (text === "") part.removeAttribute(UTF8ToString(name));
    else part.setAttribute(UTF8ToString(name), text);
});
EM_JS(void, PageMeasureText, (int element, const char* text, int* widthAndHeight), {
    WebPage.MeasureText(element, UTF8ToString(text), widthAndHeight);
});
EM_JS(void, PageRemove, (int element), { WebPage.Remove(element); });

EM_JS(int, PageNewCanvas, (int form, void* target, const char* role), {
    return WebPage.NewCanvas(form, target, UTF8ToString(role));
});
EM_JS(void, PageInvalidate, (int canvas), { WebPage.Invalidate(canvas); });
EM_JS(void, PageBeginPaint, (int canvas, int* widthAndHeight), {
    WebPage.BeginPaint(canvas, widthAndHeight);
});
// clang-format on

void PlaceElement(int element, const TBoundsRect& bounds) {
    PagePlace(element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void SetElementFont(int element, const TFont& font) {
    PageSetFont(element, font.Name.c_str(), font.Height);
}

void SetElementAccessibleText(int element, const std::string& name,
                              const std::string& description) {
    PageSetAttribute(element, "aria-label", name.c_str());
    PageSetAttribute(element, "aria-description", description.c_str());
}

void RemoveElement(int element) {
    PageRemove(element);
}
