#include "TStringGrid.h"
#include "WebNative.h"

#include <vector>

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
