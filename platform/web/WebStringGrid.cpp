/*
 * Shows a string grid as an HTML table. SetShape rebuilds the table from the column count, widths,
 * row count and fixed rows and columns, then refills every cell from the TStringGrid; CellChanged
 * copies one cell's text after that. The grid is read through a reference, so it must outlive this
 * native side.
 */
#include "TStringGrid.h"
#include "WebNative.h"

#include <emscripten.h>

#include <vector>

// clang-format off
// A table with a fixed first row and column, scrolled in its bounds.
EM_JS(int, PageNewGrid, (int form), {
    var id = WebPage.NewControl(form, 'div', 'grid');
    var box = WebPage.get(id);
    box.tabIndex = -1;
    var table = document.createElement('table');
    table.setAttribute('role', 'grid');
    box.appendChild(table);
    box.q = {table: table};
    return id;
});
// Clearing textContent drops the old rows and colgroup, so each call starts from an empty table.
// The table's width is the sum of the column widths, so 64, 64 and 80 give 208px, and the table
// takes the grid box's accessible name.
EM_JS(void, PageSetGridShape, (int grid, int cols, int rows, int fixedCols, int fixedRows,
                               const int* columnWidths, int rowHeight), {
    var widths = Array.from(HEAP32.subarray(columnWidths >> 2, (columnWidths >> 2) + cols));
    var box = WebPage.get(grid), table = box.q.table;
    table.textContent = "";
    var group = document.createElement('colgroup');
    widths.forEach(function (w) {
        var col = document.createElement('col');
        col.style.width = w + 'px';
        group.appendChild(col);
    });
    table.appendChild(group);
    table.style.width = widths.reduce(function (a, b) { return a + b; }, 0) + 'px';
    var name = box.getAttribute('aria-label');
    if (name) table.setAttribute('aria-label', name);
    for (var r = 0; r < rows; ++r) {
        var tr = table.insertRow();
        tr.style.height = rowHeight + 'px';
        for (var c = 0; c < cols; ++c) {
            // With one fixed row and one fixed column, cell (0,0) and the rest of row 0 are column
            // headers, and cell 0 of every later row is a row header.
            var header = r < fixedRows || c < fixedCols;
            var cell = document.createElement(header ? 'th' : 'td');
            if (header) cell.setAttribute('scope', r < fixedRows ? 'col' : 'row');
            tr.appendChild(cell);
        }
    }
});
// A row or column outside the current shape is ignored.
EM_JS(void, PageSetCell, (int grid, int col, int row, const char* text), {
    var tr = WebPage.get(grid).q.table.rows[row];
    if (tr && tr.cells[col]) tr.cells[col].textContent = UTF8ToString(text);
});
// clang-format on

namespace {

// A table whose fixed rows and columns are header cells, scrolled within the grid's bounds.
class WebStringGrid : public WebControl<TNativeStringGrid> {
public:
    WebStringGrid(TForm& owner, const TStringGrid& grid) : grid(grid) {
        element = PageNewGrid(ElementOf(owner));
    }

    void SetShape(const TGridShape& shape) override {
        std::vector<int> widths;
        for (int col = 0; col < shape.ColCount; ++col)
            widths.push_back(shape.ColWidth(col));
        PageSetGridShape(element, shape.ColCount, shape.RowCount, shape.FixedCols, shape.FixedRows,
                         widths.data(), shape.RowHeight);
        // The rebuild left every cell empty, hence the refill.
        for (int row = 0; row < shape.RowCount; ++row)
            for (int col = 0; col < shape.ColCount; ++col)
                CellChanged(col, row);
    }

    void CellChanged(int col, int row) override {
        PageSetCell(element, col, row, grid.Cell(col, row).c_str());
    }

private:
    const TStringGrid& grid;
};

} // namespace

std::unique_ptr<TNativeStringGrid> NewNativeStringGrid(TForm& owner, TStringGrid& grid) {
    return std::make_unique<WebStringGrid>(owner, grid);
}
