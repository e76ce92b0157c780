#include "TStringGrid.h"

#include "ScreenScale.h"
#include "WideText.h"
#include "Win32Native.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int MaxCellText = 256;

// The header row is as high as the other rows: the list view asks its header how high it wants
// to be, and this answers for it.
LRESULT CALLBACK HeaderOfRowHeight(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR height) noexcept {
    if (message == HDM_LAYOUT) {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        layout->pwpos->cy = int(height);
        layout->prc->top = int(height);
        return result;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, HeaderOfRowHeight, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The grid is Windows' list view in its report view: the fixed row is its header and every other
// row one of its items, and screen readers read each cell with its column's header. The fixed
// column is drawn in the headers' colour. Without a frame of its own, a grid whose rows fill its
// height exactly needs no scroll bar.
class TGridView : public TNativeControl {
public:
    TGridView(const TStringGrid& grid, const TForm& owner)
        : TNativeControl(CreateControlWindow(owner, WC_LISTVIEWW,
                                             WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                                 LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                                             WS_EX_CLIENTEDGE)),
          grid(grid) {
        ListView_SetExtendedListViewStyle(Handle, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                                                      LVS_EX_DOUBLEBUFFER);
        // Wine gives a list view a sunken frame of its own accord.
        SetWindowLongPtrW(Handle, GWL_EXSTYLE,
                          GetWindowLongPtrW(Handle, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_CLIENTEDGE));
    }
    ~TGridView() override {
        if (rowHeights)
            ImageList_Destroy(rowHeights);
    }

    LRESULT Notify(UINT message, WPARAM, LPARAM lParam) override {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (message != WM_NOTIFY || draw->nmcd.hdr.code != NM_CUSTOMDRAW)
            return 0;
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            draw->clrTextBk =
                draw->iSubItem < grid.FixedCols() ? GetSysColor(COLOR_BTNFACE) : CLR_DEFAULT;
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }

    // A list view's rows are as high as the taller of its font and its small images, and some
    // add a line between the rows: the images' height is set, and put right by what the rows
    // then measure.
    void SetRowHeight(int height) {
        SetImageHeight(height);
        RECT row{};
        if (ListView_GetItemRect(Handle, 0, &row, LVIR_BOUNDS) && row.bottom - row.top != height)
            SetImageHeight(height - (row.bottom - row.top - height));
        const HWND header = ListView_GetHeader(Handle);
        RemoveWindowSubclass(header, HeaderOfRowHeight, 0);
        SetWindowSubclass(header, HeaderOfRowHeight, 0, DWORD_PTR(height));
        // The list view works its scroll bars out anew only when its size changes, and keeps
        // both where both were once needed: a bar narrows the view so that the other is needed
        // too. So they go first, and only what the rows and columns need now comes back.
        ShowScrollBar(Handle, SB_BOTH, FALSE);
        RECT bounds{};
        GetWindowRect(Handle, &bounds);
        for (const int grown : {1, 0})
            SetWindowPos(Handle, nullptr, 0, 0, bounds.right - bounds.left,
                         bounds.bottom - bounds.top + grown,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    void SetImageHeight(int height) {
        if (rowHeights)
            ImageList_Destroy(rowHeights);
        rowHeights = ImageList_Create(1, height, ILC_COLOR, 0, 0);
        ListView_SetImageList(Handle, rowHeights, LVSIL_SMALL);
    }

    const TStringGrid& grid;
    HIMAGELIST rowHeights = nullptr;
};

TGridView& View(const TStringGrid& grid) {
    return static_cast<TGridView&>(grid.Native());
}

} // namespace

TStringGrid::TStringGrid(TForm& owner) : TControl(std::make_unique<TGridView>(*this, owner)) {
    Layout();
}

std::string TStringGrid::Cell(int col, int row) const {
    const HWND list = HandleOf(*this);
    wchar_t text[MaxCellText] = L"";
    if (row < fixedRows) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = MaxCellText;
        ListView_GetColumn(list, col, &column);
    } else {
        ListView_GetItemText(list, row - fixedRows, col, text, MaxCellText);
    }
    return Utf8(text);
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    const HWND list = HandleOf(*this);
    std::wstring value = Wide(text);
    if (row < fixedRows) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = value.data();
        ListView_SetColumn(list, col, &column);
    } else {
        ListView_SetItemText(list, row - fixedRows, col, value.data());
    }
}

void TStringGrid::Layout() {
    const HWND list = HandleOf(*this);
    const auto style = GetWindowLongPtrW(list, GWL_STYLE);
    SetWindowLongPtrW(list, GWL_STYLE,
                      fixedRows > 0 ? style & ~LONG_PTR(LVS_NOCOLUMNHEADER)
                                    : style | LVS_NOCOLUMNHEADER);
    int columns = Header_GetItemCount(ListView_GetHeader(list));
    for (; columns < colCount; ++columns) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertColumn(list, columns, &column);
    }
    for (; columns > colCount; --columns)
        ListView_DeleteColumn(list, columns - 1);
    const int rows = std::max(0, rowCount - fixedRows);
    int items = ListView_GetItemCount(list);
    for (; items < rows; ++items) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = items;
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list, &item);
    }
    for (; items > rows; --items)
        ListView_DeleteItem(list, items - 1);
    for (int col = 0; col < colCount; ++col) {
        const int own = colWidths.at(std::size_t(col));
        ListView_SetColumnWidth(list, col, ToDevice(own ? own : defaultColWidth));
    }
    View(*this).SetRowHeight(ToDevice(defaultRowHeight));
}
