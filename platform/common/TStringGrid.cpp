/*
 * A grid of text cells, kept row by row in one vector of ColCount × RowCount strings. Its shape is
 * kept here and sent whole to the native side by Layout after each change. Resize keeps the text
 * of cells the new shape still holds. ChangeScale scales the columns' ends rather than their
 * widths. Zoom puts lengths back to those recorded at load before the control zooms.
 */
#include "TStringGrid.h"

#include "MulDiv.h"
#include "Native.h"

#include <algorithm>

TStringGrid::TStringGrid(TForm& owner) : TControl(NewNativeStringGrid(owner, *this)) {
    Layout();
}

int TGridShape::ColWidth(int col) const {
    const int own =
        col >= 0 && std::size_t(col) < ColWidths.size() ? ColWidths[std::size_t(col)] : 0;
    // A width of 0, or a column outside the list, falls back to DefaultColWidth.
    return own ? own : DefaultColWidth;
}

std::size_t TStringGrid::CellIndex(int col, int row) const {
    // Row by row: with 4 columns, cell (1, 2) is at 2 * 4 + 1 = 9. Callers check the bounds first.
    return std::size_t(row) * std::size_t(shape.ColCount) + std::size_t(col);
}

std::string TStringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= shape.ColCount || row < 0 || row >= shape.RowCount)
        return {};
    return cells[CellIndex(col, row)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= shape.ColCount || row < 0 || row >= shape.RowCount)
        return;
    cells[CellIndex(col, row)] = text;
    static_cast<TNativeStringGrid&>(Native()).CellChanged(col, row);
}

// Cells keep their text where a new shape keeps their column and row.
void TStringGrid::Resize(int cols, int rows) {
    std::vector<std::string> kept(std::size_t(cols) * std::size_t(rows));
    for (int row = 0; row < std::min(rows, shape.RowCount); ++row)
        for (int col = 0; col < std::min(cols, shape.ColCount); ++col)
            kept[std::size_t(row) * std::size_t(cols) + std::size_t(col)] =
                std::move(cells[CellIndex(col, row)]);
    cells = std::move(kept);
    shape.ColCount = cols;
    shape.RowCount = rows;
    // New columns get width 0, that is the default. Resize sends nothing; its callers call Layout.
    shape.ColWidths.resize(std::size_t(cols));
}

void TStringGrid::Layout() {
    static_cast<TNativeStringGrid&>(Native()).SetShape(shape);
}

void TStringGrid::SetShape(const TGridShape& newShape) {
    Resize(newShape.ColCount, newShape.RowCount);
    // Padded or cut here because the assignment below overwrites the widths Resize fitted.
    std::vector<int> widths = newShape.ColWidths;
    widths.resize(std::size_t(newShape.ColCount));
    shape = newShape;
    shape.ColWidths = std::move(widths);
    Layout();
}

void TStringGrid::SetColCount(int count) {
    Resize(count, shape.RowCount);
    Layout();
}

void TStringGrid::SetRowCount(int count) {
    Resize(shape.ColCount, count);
    Layout();
}

void TStringGrid::SetFixedCols(int count) {
    shape.FixedCols = count;
    Layout();
}

void TStringGrid::SetFixedRows(int count) {
    shape.FixedRows = count;
    Layout();
}

void TStringGrid::SetDefaultColWidth(int width) {
    shape.DefaultColWidth = width;
    Layout();
}

void TStringGrid::SetColWidth(int col, int width) {
    // at() throws std::out_of_range for a column with no entry.
    shape.ColWidths.at(std::size_t(col)) = width;
    Layout();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    shape.RowHeight = height;
    Layout();
}

void TStringGrid::SetAlignment(TAlignment newAlignment) {
    shape.Alignment = newAlignment;
    Layout();
}

// Each column ends where its designed end scales to, so that the columns together keep the
// width they add up to; a grid as large as its cells stays so, and shows no scroll bar for a
// pixel that rounding added.
void TStringGrid::ChangeScale(int numerator, int denominator) {
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    int cellsWidth = 0;
    for (int& width : shape.ColWidths) {
        // A width of 0 is resolved to the default here, so every column gets a width of its own.
        const int designed = width ? width : shape.DefaultColWidth;
        // The widths add up to scale of the total: three columns of 10 at 2/3 end at scale(10),
        // scale(20) and 20, so their widths sum to 20. Scaling each 10 alone would give three
        // equal widths, and 20 is no multiple of 3.
        width = scale(cellsWidth + designed) - scale(cellsWidth);
        cellsWidth += designed;
    }
    // Compared with the unscaled cells, before the base class scales the bounds.
    const bool fitsCells = Width() == cellsWidth && Height() == shape.RowCount * shape.RowHeight;
    TControl::ChangeScale(numerator, denominator);
    shape.DefaultColWidth = scale(shape.DefaultColWidth);
    shape.RowHeight = scale(shape.RowHeight);
    // Sets the exact scaled size of the cells in place of the bounds scaled on their own.
    if (fitsCells)
        SetBounds(Left(), Top(), scale(cellsWidth), shape.RowCount * shape.RowHeight);
    Layout();
}

void TStringGrid::RecordLoadedLayout() {
    TControl::RecordLoadedLayout();
    loadedShape = shape;
}

// The cells' text, their number and the headers stay as they are now; only lengths scale.
void TStringGrid::Zoom(const TZoomFactor& zoom) {
    // Cut or padded, since the column count may have changed since the load.
    shape.ColWidths = loadedShape.ColWidths;
    shape.ColWidths.resize(std::size_t(shape.ColCount));
    shape.DefaultColWidth = loadedShape.DefaultColWidth;
    shape.RowHeight = loadedShape.RowHeight;
    TControl::Zoom(zoom);
}
