// A read-only table of text cells that the user can move through with the arrow keys. The first
// FixedRows rows and FixedCols columns are headers, drawn as such, and a screen reader announces
// every other cell with its column's and its row's header.
#pragma once

#include "TControl.h"

#include <string>
#include <vector>

class TForm;

// What a grid shows besides its cells' text, which its native side is shown whole.
struct TGridShape {
    int ColCount = 0;
    int RowCount = 0;
    int FixedCols = 0; // 0 or 1 each
    int FixedRows = 0;
    // In pixels; the default serves every column without a width of its own.
    int DefaultColWidth = 64;
    int RowHeight = 24;
    std::vector<int> ColWidths = {}; // from the first column; 0, or none: the default
    // Where the text sits in the cells outside the fixed column, the fixed row's included: right
    // aligned, numbers in a column line up by their digits.
    TAlignment Alignment = TAlignment::LeftJustify;

    // The width the column takes.
    int ColWidth(int col) const;
};

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TForm& owner);

    const TGridShape& Shape() const { return shape; }
    // Cells keep their text where the new shape keeps their column and row.
    void SetShape(const TGridShape& shape);

    int ColCount() const { return shape.ColCount; }
    int RowCount() const { return shape.RowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return shape.FixedCols; }
    int FixedRows() const { return shape.FixedRows; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // Cells are addressed by column and row, headers included, from 0.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    void SetDefaultColWidth(int width);
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);
    void SetAlignment(TAlignment newAlignment);

    bool CanFocus() const override { return true; }
    void ChangeScale(int numerator, int denominator) override;
    void Zoom(const TZoomFactor& zoom) override;

protected:
    void RecordLoadedLayout() override;

private:
    void Layout();
    std::size_t CellIndex(int col, int row) const;
    void Resize(int cols, int rows);

    TGridShape shape;               // with a width, maybe 0, for every column
    std::vector<std::string> cells; // by row, then column
    TGridShape loadedShape;         // the widths and the rows' height at 100 %
};
