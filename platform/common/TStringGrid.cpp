#include "TStringGrid.h"

#include "MulDiv.h"

void TStringGrid::SetColCount(int count) {
    colCount = count;
    colWidths.resize(std::size_t(count));
    Layout();
}

void TStringGrid::SetRowCount(int count) {
    rowCount = count;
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

void TStringGrid::ChangeScale(int numerator, int denominator) {
    TControl::ChangeScale(numerator, denominator);
    const auto scale = [=](int value) { return MulDiv(value, numerator, denominator); };
    defaultColWidth = scale(defaultColWidth);
    defaultRowHeight = scale(defaultRowHeight);
    for (int& width : colWidths)
        width = scale(width);
    Layout();
}
