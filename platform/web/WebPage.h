// The calls into the page's script (page.js), each a thin bridge to one of its functions. Elements
// go by the number the page gave them; text crosses as UTF-8.
#pragma once

#include <cstdint>

extern "C" {
int PageNewForm(void* target, int main);
void PageSetFormCaption(int form, const char* text);
void PagePlaceForm(int form, int left, int top, int width, int height);
void PageFitClient(int form, int width, int height);
// The client area's width times 65536, plus its height.
int PageClientSize(int form);
void PageSetFullScreen(int form, int on);
// The page's visible area, packed as PageClientSize packs.
int PageViewportSize();
void PageShowForm(int form);
void PageHideForm(int form);
int PageFormActive(int form);
void PageActivateForm(int form);
void PageSetExtent(int form, int width, int height);
void PageSetTabOrder(int form, const int* controls, int count);
void PageAddShortcut(int form, void* target, int key, int shift, int alt, int ctrl);

void PagePlace(int element, int left, int top, int width, int height);
void PageSetFont(int element, const char* name, int height);
void PageSetText(int element, const char* text);
void PageSetAttribute(int element, const char* name, const char* value);
void PageMeasureText(int element, const char* text, int* widthAndHeight);
int PageTextHeight(const char* name, int height);
void PageRemove(int element);

int PageNewButton(int form, void* target);
int PageNewLabel(int form);
void PageAnnounce(int label, const char* text);
int PageNewScrollBar(int form, void* target);
void PageShowScrollBar(int bar, int vertical, int min, int max, int position);
int PageNewCanvas(int form, void* target, const char* role);
void PageInvalidate(int canvas);
void PageBeginPaint(int canvas, int* widthAndHeight);
void PagePutPixels(int canvas, const unsigned char* rgba, int width, int height);
void PageFillRect(int canvas, int left, int top, int right, int bottom, const char* color);
void PageLine(int canvas, int fromX, int fromY, int toX, int toY, const char* color);
void PageText(int canvas, int left, int top, int right, int bottom, int x, int y, const char* text,
              const char* color);
int PageNewComboBox(int form, void* target);
void PageAddItem(int box, const char* text);
void PageSetItemIndex(int box, int index);
int PageNewGrid(int form);
void PageSetGridShape(int grid, int cols, int rows, int fixedCols, int fixedRows, const int* widths,
                      int rowHeight);
void PageSetCell(int grid, int col, int row, const char* text);
int PageNewMenu(int form);
void PagePopup(int menu, int x, int y);
int PageNewMenuItem(int menu, void* target);
void PageSetItemCaption(int item, const char* text, const char* key);

void PageShowErrorBox(void* target, const char* title, const char* text, const char* fontName,
                      int fontHeight);
void PageCopyText(const char* text);
void PageBeep();
void PageStartTimer(void* target, int id, std::uint32_t tick);
double PageNow();
}

// Wires up the page's own controls. Defined beside the bridges above, so that linking the
// application brings them all along.
void StartPage();
