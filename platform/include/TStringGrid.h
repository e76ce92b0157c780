// A read-only table of text cells that the user can move through with the arrow keys. The first
// FixedRows rows and FixedCols columns are headers, drawn as such, and a screen reader announces
// every other cell with its column's and its row's header.
#pragma once

#include "TControl.h"

#include <optional>
#include <string>
#include <vector>

class TForm;

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TForm& owner);

    int ColCount() const { return colCount; }
    int RowCount() const { return rowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);
    // 0 or 1 each.
    int FixedCols() const { return fixedCols; }
    int FixedRows() const { return fixedRows; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // Cells are addressed by column and row, headers included, from 0.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // In pixels; the default serves every column without a width of its own.
    void SetDefaultColWidth(int width);
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);

    // Where the text sits in the cells outside the fixed column, the fixed row's included: right
    // aligned, numbers in a column line up by their digits.
    void SetAlignment(TAlignment newAlignment);

    bool CanFocus() const override { return true; }
    void ChangeScale(int numerator, int denominator) override;
    void Zoom(const TZoomFactor& zoom) override;

private:
    void Layout();
    std::size_t CellIndex(int col, int row) const;
    void Resize(int cols, int rows);

    int colCount = 0;
    int rowCount = 0;
    int fixedCols = 0;
    int fixedRows = 0;
    int defaultColWidth = 64;
    int defaultRowHeight = 24;
    TAlignment alignment = TAlignment::LeftJustify;
    std::vector<int> colWidths;     // 0: the default
    std::vector<std::string> cells; // by row, then column

    struct TUnzoomedCells {
        std::vector<int> ColWidths;
        int DefaultColWidth;
        int DefaultRowHeight;
    };
    std::optional<TUnzoomedCells> unzoomedCells;
};
