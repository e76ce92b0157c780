#include "TStringGrid.h"
#include "Win32Native.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The header row is as high as the other rows: the list view asks its header how high it wants
// to be, and this answers for it.
LRESULT CALLBACK HeaderOfRowHeight(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR height) noexcept {
    if (message == HDM_LAYOUT) {
        const LRESULT result = CallNextProc(window, message, wParam, lParam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        layout->pwpos->cy = int(height);
        layout->prc->top = int(height);
        return result;
    }
    return CallNextProc(window, message, wParam, lParam);
}

// The grid is Windows' list view in its report view: the fixed row is its header and every other
// row one of its items, and screen readers read each cell with its column's header. The fixed
// column is drawn in the headers' colour. Without a frame of its own, a grid whose rows fill its
// height exactly needs no scroll bar. The list view asks the grid for the cells' text as it
// paints, so that setting a cell costs next to nothing.
class Win32StringGrid : public Win32Control<TNativeStringGrid> {
public:
    Win32StringGrid(TForm& owner, const TStringGrid& grid)
        : Win32Control(CreateControlWindow(owner, WC_LISTVIEWW,
                                           WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                                               LVS_SHOWSELALWAYS | LVS_NOSORTHEADER)),
          grid(grid) {
        ListView_SetExtendedListViewStyle(Handle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                                                        LVS_EX_DOUBLEBUFFER);
    }
    ~Win32StringGrid() override {
        if (rowHeights)
            ImageList_Destroy(rowHeights);
    }

    LRESULT Notify(UINT message, WPARAM, LPARAM lParam) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (message != WM_NOTIFY)
            return 0;
        if (header->code == LVN_GETDISPINFOW) {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
            if (item.mask & LVIF_TEXT && item.cchTextMax > 0) {
                const std::wstring text =
                    Wide(grid.Cell(item.iSubItem, item.iItem + shape.FixedRows));
                const auto length = std::min<std::size_t>(text.size(), item.cchTextMax - 1);
                text.copy(item.pszText, length);
                item.pszText[length] = L'\0';
            }
            return 0;
        }
        if (header->code != NM_CUSTOMDRAW)
            return 0;
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            draw->clrTextBk =
                draw->iSubItem < shape.FixedCols ? GetSysColor(COLOR_BTNFACE) : CLR_DEFAULT;
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }

    // Laying the list view out costs milliseconds under Wine for every change, and a form sets
    // up its grids while it is still hidden: until it is shown, only the last layout counts.
    void SetShape(const TGridShape& newShape) override {
        shape = newShape;
        wanted.header = shape.FixedRows > 0;
        wanted.rows = std::max(0, shape.RowCount - shape.FixedRows);
        wanted.widths.clear();
        for (int col = 0; col < shape.ColCount; ++col)
            wanted.widths.push_back(ToDevice(shape.ColWidth(col)));
        wanted.rowHeight = ToDevice(shape.RowHeight);
        pending = true;
        if (IsWindowVisible(Handle()))
            Showing();
    }

    void CellChanged(int col, int row) override {
        if (row >= shape.FixedRows)
            ListView_RedrawItems(Handle(), row - shape.FixedRows, row - shape.FixedRows);
        else if (std::size_t(col) < shownWidths.size())
            ShowHeaderText(col);
    }

    void Showing() override {
        Win32Control::Showing();
        if (pending)
            ApplyLayout();
        pending = false;
    }

private:
    struct Layout {
        bool header = true;
        int rows = 0;
        std::vector<int> widths; // one for each column
        int rowHeight = 0;
    };

    // Changes only what differs from what the list view shows: each change lays its rows out
    // and paints them again.
    void ApplyLayout() {
        // Nothing is drawn until all of it has changed.
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
        bool refit = false;
        if (wanted.header != shownHeader) {
            const auto style = GetWindowLongPtrW(Handle(), GWL_STYLE);
            SetWindowLongPtrW(Handle(), GWL_STYLE,
                              wanted.header ? style & ~LONG_PTR(LVS_NOCOLUMNHEADER)
                                            : style | LVS_NOCOLUMNHEADER);
            shownHeader = wanted.header;
        }
        while (shownWidths.size() < wanted.widths.size()) {
            const int col = int(shownWidths.size());
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(L"");
            column.cx = wanted.widths[std::size_t(col)];
            ListView_InsertColumn(Handle(), col, &column);
            shownWidths.push_back(column.cx);
            ShowHeaderText(col);
        }
        while (shownWidths.size() > wanted.widths.size()) {
            ListView_DeleteColumn(Handle(), int(shownWidths.size()) - 1);
            shownWidths.pop_back();
        }
        if (wanted.rows != shownRows) {
            ListView_SetItemCountEx(Handle(), wanted.rows, LVSICF_NOSCROLL);
            shownRows = wanted.rows;
            refit = true;
        }
        for (std::size_t col = 0; col < wanted.widths.size(); ++col)
            if (shownWidths[col] != wanted.widths[col]) {
                ListView_SetColumnWidth(Handle(), int(col), wanted.widths[col]);
                shownWidths[col] = wanted.widths[col];
                refit = true;
            }
        if (wanted.rowHeight != shownRowHeight || (!rowHeightMeasured && wanted.rows > 0)) {
            SetRowHeight(wanted.rowHeight);
            refit = true;
        }
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        if (refit)
            RefitScrollBars();
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    void ShowHeaderText(int col) {
        std::wstring text = Wide(shape.FixedRows > 0 ? grid.Cell(col, 0) : std::string());
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = text.data();
        // A list view's first column is always left aligned; it holds the row headers here.
        column.fmt =
            col > 0 && shape.Alignment == TAlignment::RightJustify ? LVCFMT_RIGHT : LVCFMT_LEFT;
        ListView_SetColumn(Handle(), col, &column);
    }

    // A list view's rows are as high as the taller of its font and its small images, and some
    // add a line between the rows: the images' height is set, and put right by what a row then
    // measures once there is one. The header row is as high.
    void SetRowHeight(int height) {
        SetImageHeight(height);
        RECT row{};
        rowHeightMeasured = ListView_GetItemRect(Handle(), 0, &row, LVIR_BOUNDS);
        if (rowHeightMeasured && row.bottom - row.top != height)
            SetImageHeight(height - (row.bottom - row.top - height));
        const HWND header = ListView_GetHeader(Handle());
        SetSubclass(header, HeaderOfRowHeight, DWORD_PTR(height));
        shownRowHeight = height;
    }

    void SetImageHeight(int height) {
        if (rowHeights)
            ImageList_Destroy(rowHeights);
        rowHeights = ImageList_Create(1, height, ILC_COLOR, 0, 0);
        ListView_SetImageList(Handle(), rowHeights, LVSIL_SMALL);
    }

    // The list view works its scroll bars out anew only when its size changes, and keeps both
    // where both were once needed: a bar narrows the view so that the other is needed too. So
    // they go first, and only what the rows and columns need now comes back.
    void RefitScrollBars() {
        if (!(GetWindowLongPtrW(Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
            return;
        ShowScrollBar(Handle(), SB_BOTH, FALSE);
        RECT bounds{};
        GetWindowRect(Handle(), &bounds);
        for (const int grown : {1, 0})
            SetWindowPos(Handle(), nullptr, 0, 0, bounds.right - bounds.left,
                         bounds.bottom - bounds.top + grown,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const TStringGrid& grid;
    TGridShape shape;
    Layout wanted;
    bool pending = false;
    HIMAGELIST rowHeights = nullptr;
    bool shownHeader = true;
    int shownRows = 0;
    std::vector<int> shownWidths; // one for each column the list view has
    int shownRowHeight = 0;
    bool rowHeightMeasured = false;
};

} // namespace

std::unique_ptr<TNativeStringGrid> NewNativeStringGrid(TForm& owner, TStringGrid& grid) {
    return std::make_unique<Win32StringGrid>(owner, grid);
}
