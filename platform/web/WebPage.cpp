/*
 * Defines the bridges that WebPage.h declares. Each is an EM_JS function that turns its C++
 * arguments into script values and calls the matching function of the page's WebPage object.
 * Strings arrive as pointers into the module's memory and pass through UTF8ToString, int flags
 * become booleans with !!, and arrays are copied out of HEAP32. Elements go by the number the page
 * returned when it made them, so a form or control must be created before any later call names it.
 * StartPage is the only plain C++ function here, and calling it pulls these bridges into the link.
 */
#include "WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, PageNewForm, (void* target, int main), { return WebPage.NewForm(target, main); });
EM_JS(void, PageSetFormCaption, (int form, const char* text), {
    WebPage.SetFormCaption(form, UTF8ToString(text));
});
EM_JS(void, PagePlaceForm, (int form, int left, int top, int width, int height), {
    WebPage.PlaceForm(form, left, top, width, height);
});
EM_JS(void, PageFitClient, (int form, int width, int height), {
    WebPage.FitClient(form, width, height);
});
EM_JS(int, PageClientSize, (int form), { return WebPage.ClientSize(form); });
// !!on turns the C int into a boolean, so any nonzero value switches full screen on.
EM_JS(void, PageSetFullScreen, (int form, int on), { WebPage.SetFullScreen(form, !!on); });
// Packs both sizes into one int, with the width in the high half: a 1024 by 768 viewport returns
// 1024 * 65536 + 768 = 67109632. The width must stay below 32768 and the height below 65536 for
// the result to fit a positive int.
EM_JS(int, PageViewportSize, (), {
    return document.documentElement.clientWidth * 65536 + document.documentElement.clientHeight;
});
EM_JS(void, PageShowForm, (int form), { WebPage.ShowForm(form); });
EM_JS(void, PageHideForm, (int form), { WebPage.HideForm(form); });
// The page answers with a boolean; this returns 1 or 0 so that C++ gets an int.
EM_JS(int, PageFormActive, (int form), { return WebPage.FormActive(form) ? 1 : 0; });
EM_JS(void, PageActivateForm, (int form), { WebPage.ActivateForm(form); });
EM_JS(void, PageSetExtent, (int form, int width, int height), {
    WebPage.SetExtent(form, width, height);
});
// controls is a byte address, and shifting it right by two gives the index of its first int in
// HEAP32. count ints are copied into a plain array, so the caller's buffer need only last for the
// call.
EM_JS(void, PageSetTabOrder, (int form, const int* controls, int count), {
    WebPage.SetTabOrder(form, Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count)));
});
// The three modifier flags become booleans, as in PageSetFullScreen.
EM_JS(void, PageAddShortcut, (int form, void* target, int key, int shift, int alt, int ctrl), {
    WebPage.AddShortcut(form, target, key, !!shift, !!alt, !!ctrl);
});

EM_JS(void, PagePlace, (int element, int left, int top, int width, int height), {
    WebPage.Place(element, left, top, width, height);
});
EM_JS(void, PageSetFont, (int element, const char* name, int height), {
    WebPage.SetFont(element, UTF8ToString(name), height);
});
EM_JS(void, PageSetText, (int element, const char* text), {
    WebPage.SetText(element, UTF8ToString(text));
});
EM_JS(void, PageSetAttribute, (int element, const char* name, const char* value), {
    WebPage.SetAttribute(element, UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, PageMeasureText, (int element, const char* text, int* widthAndHeight), {
    WebPage.MeasureText(element, UTF8ToString(text), widthAndHeight);
});
EM_JS(int, PageTextHeight, (const char* name, int height), {
    return WebPage.TextHeight(UTF8ToString(name), height);
});
EM_JS(void, PageRemove, (int element), { WebPage.Remove(element); });

EM_JS(int, PageNewButton, (int form, void* target), { return WebPage.NewButton(form, target); });
EM_JS(int, PageNewLabel, (int form), { return WebPage.NewLabel(form); });
EM_JS(void, PageAnnounce, (int label, const char* text), {
    WebPage.Announce(label, UTF8ToString(text));
});
EM_JS(int, PageNewScrollBar, (int form, void* target), {
    return WebPage.NewScrollBar(form, target);
});
EM_JS(void, PageShowScrollBar, (int bar, int vertical, int min, int max, int position), {
    WebPage.ShowScrollBar(bar, vertical, min, max, position);
});
EM_JS(int, PageNewCanvas, (int form, void* target, const char* role), {
    return WebPage.NewCanvas(form, target, UTF8ToString(role));
});
EM_JS(void, PageInvalidate, (int canvas), { WebPage.Invalidate(canvas); });
EM_JS(void, PageBeginPaint, (int canvas, int* widthAndHeight), {
    WebPage.BeginPaint(canvas, widthAndHeight);
});
EM_JS(void, PagePutPixels, (int canvas, const unsigned char* rgba, int width, int height), {
    WebPage.PutPixels(canvas, rgba, width, height);
});
EM_JS(void, PageFillRect, (int canvas, int left, int top, int right, int bottom,
                           const char* color), {
    WebPage.FillRect(canvas, left, top, right, bottom, UTF8ToString(color));
});
EM_JS(void, PageLine, (int canvas, int fromX, int fromY, int toX, int toY, const char* color), {
    WebPage.Line(canvas, fromX, fromY, toX, toY, UTF8ToString(color));
});
EM_JS(void, PageText, (int canvas, int left, int top, int right, int bottom, int x, int y,
                       const char* text, const char* color), {
    WebPage.Text(canvas, left, top, right, bottom, x, y, UTF8ToString(text), UTF8ToString(color));
});
EM_JS(int, PageNewComboBox, (int form, void* target), {
    return WebPage.NewComboBox(form, target);
});
EM_JS(void, PageAddItem, (int box, const char* text), {
    WebPage.AddItem(box, UTF8ToString(text));
});
EM_JS(void, PageSetItemIndex, (int box, int index), { WebPage.SetItemIndex(box, index); });
EM_JS(int, PageNewGrid, (int form), { return WebPage.NewGrid(form); });
// As with the tab order, one width per column, cols in all, is copied out of HEAP32.
EM_JS(void, PageSetGridShape, (int grid, int cols, int rows, int fixedCols, int fixedRows,
                               const int* widths, int rowHeight), {
    WebPage.SetGridShape(grid, cols, rows, fixedCols, fixedRows,
                         Array.from(HEAP32.subarray(widths >> 2, (widths >> 2) + cols)), rowHeight);
});
EM_JS(void, PageSetCell, (int grid, int col, int row, const char* text), {
    WebPage.SetCell(grid, col, row, UTF8ToString(text));
});
EM_JS(int, PageNewMenu, (int form), { return WebPage.NewMenu(form); });
EM_JS(void, PagePopup, (int menu, int x, int y), { WebPage.Popup(menu, x, y); });
EM_JS(int, PageNewMenuItem, (int menu, void* target), {
    return WebPage.NewMenuItem(menu, target);
});
EM_JS(void, PageSetItemCaption, (int item, const char* text, const char* key), {
    WebPage.SetItemCaption(item, UTF8ToString(text), UTF8ToString(key));
});

// The page turns the font name and height into a CSS font string; target is the pointer the page
// hands back with its events.
EM_JS(void, PageShowErrorBox, (void* target, const char* title, const char* text,
                               const char* fontName, int fontHeight), {
    WebPage.ShowErrorBox(target, UTF8ToString(title), UTF8ToString(text),
                         WebPage.CssFont(UTF8ToString(fontName), fontHeight));
});
EM_JS(void, PageCopyText, (const char* text), { WebPage.CopyText(UTF8ToString(text)); });
EM_JS(void, PageBeep, (), { WebPage.Beep(); });
// The uint32 tick arrives in script as a signed number, and >>> 0 reads it back as unsigned, so
// 3000000000 stays 3000000000 instead of turning negative.
EM_JS(void, PageStartTimer, (void* target, int id, std::uint32_t tick), {
    WebPage.StartTimer(target, id, tick >>> 0);
});
EM_JS(void, PageSetUpPictures, (), { WebPage.SetUpPictures(); });
// performance.now() counts milliseconds, with a fraction, from the page's time origin, hence a
// double.
EM_JS(double, PageNow, (), { return performance.now(); });
// clang-format on

void StartPage() {
    // Sets up the page's picture control; because it is defined here, a call to it links in every
    // bridge above.
    PageSetUpPictures();
}
