#include "TStringGrid.h"

#include "MulDiv.h"
#include "Native.h"

#include <algorithm>

TStringGrid::TStringGrid(TForm& owner) : TControl(NewNativeStringGrid(owner, *this)) {
    Layout();
}

std::size_t TStringGrid::CellIndex(int col, int row) const {
    return std::size_t(row) * std::size_t(colCount) + std::size_t(col);
}

std::string TStringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= colCount || row < 0 || row >= rowCount)
        return {};
    return cells[CellIndex(col, row)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= colCount || row < 0 || row >= rowCount)
        return;
    cells[CellIndex(col, row)] = text;
    static_cast<TNativeStringGrid&>(Native()).CellChanged(col, row);
}

// Cells keep their text where a new shape keeps their column and row.
void TStringGrid::Resize(int cols, int rows) {
    std::vector<std::string> kept(std::size_t(cols) * std::size_t(rows));
    for (int row = 0; row < std::min(rows, rowCount); ++row)
        for (int col = 0; col < std::min(cols, colCount); ++col)
            kept[std::size_t(row) * std::size_t(cols) + std::size_t(col)] =
                std::move(cells[CellIndex(col, row)]);
    cells = std::move(kept);
    colCount = cols;
    rowCount = rows;
    colWidths.resize(std::size_t(cols));
}

void TStringGrid::Layout() {
    TGridShape shape{.ColCount = colCount,
                     .RowCount = rowCount,
                     .FixedCols = fixedCols,
                     .FixedRows = fixedRows,
                     .ColWidths = {},
                     .RowHeight = defaultRowHeight,
                     .Alignment = alignment};
    for (int width : colWidths)
        shape.ColWidths.push_back(width ? width : defaultColWidth);
    static_cast<TNativeStringGrid&>(Native()).SetShape(shape);
}

void TStringGrid::SetColCount(int count) {
    Resize(count, rowCount);
    Layout();
}

void TStringGrid::SetRowCount(int count) {
    Resize(colCount, count);
    Layout();
}

void TStringGrid::SetFixedCols(int count) {
    fixedCols = count;
    Layout();
}

void TStringGrid::SetFixedRows(int count) {
    fixedRows = count;
    Layout();
}

void TStringGrid::SetDefaultColWidth(int width) {
    defaultColWidth = width;
    Layout();
}

void TStringGrid::SetColWidth(int col, int width) {
    colWidths.at(std::size_t(col)) = width;
    Layout();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight = height;
    Layout();
}

void TStringGrid::SetAlignment(TAlignment newAlignment) {
    alignment = newAlignment;
    Layout();
}

// Each column ends where its designed end scales to, so that the columns together keep the
// width they add up to; a grid as large as its cells stays so, and shows no scroll bar for a
// pixel that rounding added.
void TStringGrid::ChangeScale(int numerator, int denominator) {
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    int cellsWidth = 0;
    for (int& width : colWidths) {
        const int designed = width ? width : defaultColWidth;
        width = scale(cellsWidth + designed) - scale(cellsWidth);
        cellsWidth += designed;
    }
    const bool fitsCells = Width() == cellsWidth && Height() == rowCount * defaultRowHeight;
    TControl::ChangeScale(numerator, denominator);
    defaultColWidth = scale(defaultColWidth);
    defaultRowHeight = scale(defaultRowHeight);
    if (fitsCells)
        SetBounds(Left(), Top(), scale(cellsWidth), rowCount * defaultRowHeight);
    Layout();
}

void TStringGrid::Zoom(const TZoomFactor& zoom) {
    if (!unzoomedCells)
        unzoomedCells = TUnzoomedCells{colWidths, defaultColWidth, defaultRowHeight};
    colWidths = unzoomedCells->ColWidths;
    defaultColWidth = unzoomedCells->DefaultColWidth;
    defaultRowHeight = unzoomedCells->DefaultRowHeight;
    TControl::Zoom(zoom);
}
