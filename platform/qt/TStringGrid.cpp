/*
 * Shows a TStringGrid as a QTableWidget. Fixed rows become the horizontal header, fixed columns
 * become the vertical header, and the other cells become table items, so each access shifts grid
 * coordinates by the fixed counts. Layout sets the table's size, header visibility and sizes from
 * the grid's counts and widths, and it must run after any of those change. Items are created on
 * first write, and the top left fixed cell is painted by hand on the corner button.
 */
#include "TStringGrid.h"

#include "QtNative.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>

namespace {

// A QTableWidget whose header row and header column hold the grid's fixed cells. Qt draws no text
// in the corner where the two headers meet, so the grid's top left cell is drawn there by hand.
class GridView : public QTableWidget {
public:
    explicit GridView(QWidget* parent) : QTableWidget(parent) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the grid for the next control, as it does everywhere else.
        setTabKeyNavigation(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
            // With fixed sections the user cannot drag column or row sizes, so Layout alone
            // decides them.
            header->setSectionResizeMode(QHeaderView::Fixed);
            header->setSectionsClickable(false);
            // A minimum of 1 keeps small widths from Layout from being raised to the style's
            // default minimum.
            header->setMinimumSectionSize(1);
        }
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // findChild returns the first direct QAbstractButton child, which is the corner button Qt
        // makes. If there is none, the corner stays blank.
        corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (corner)
            corner->installEventFilter(this);
    }

    QString CornerText() const { return cornerText; }
    void SetCornerText(const QString& text) {
        cornerText = text;
        if (corner) {
            // Screen readers read the corner cell through the button's accessible name.
            corner->setAccessibleName(text);
            corner->update();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != corner || event->type() != QEvent::Paint)
            return QTableWidget::eventFilter(watched, event);
        // Drawn as an enabled header, although the corner takes no clicks.
        QStyleOptionHeader option;
        option.initFrom(corner);
        // initFrom copies the disabled button's state, so the Active group is forced to get normal
        // text colours.
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.state = QStyle::State_Enabled;
        if (corner->isActiveWindow())
            option.state |= QStyle::State_Active;
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = cornerText;
        option.textAlignment = Qt::AlignCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        // Returning true stops the button's own paint, which would otherwise draw over this one.
        return true;
    }

private:
    QAbstractButton* corner = nullptr;
    QString cornerText;
};

GridView* View(const TStringGrid& grid) {
    return static_cast<GridView*>(WidgetOf(grid));
}

// The item that holds a cell outside the corner; made on first use.
QTableWidgetItem* Item(GridView& view, int col, int row, bool headerCol, bool headerRow) {
    // The indices are already table coordinates. The corner cell never reaches here, because
    // SetCell handles it first.
    QTableWidgetItem* item = headerRow   ? view.horizontalHeaderItem(col)
                             : headerCol ? view.verticalHeaderItem(row)
                                         : view.item(row, col);
    if (item)
        return item;
    item = new QTableWidgetItem;
    if (headerRow)
        view.setHorizontalHeaderItem(col, item);
    else if (headerCol)
        view.setVerticalHeaderItem(row, item);
    else
        view.setItem(row, col, item);
    return item;
}

} // namespace

TStringGrid::TStringGrid(TForm& owner)
    : TControl(MakeNativeControl(new GridView(ClientOf(owner)))) {
    WidgetOf(*this)->setFocusPolicy(Qt::StrongFocus);
    Layout();
}

std::string TStringGrid::Cell(int col, int row) const {
    GridView& view = *View(*this);
    // Example with one fixed column and one fixed row: (0,0) is the corner, (2,0) is horizontal
    // header section 1, (0,3) is vertical header section 2, and (2,3) is the item at table row 2,
    // column 1.
    const bool headerCol = col < fixedCols, headerRow = row < fixedRows;
    if (headerCol && headerRow)
        return view.CornerText().toStdString();
    const QTableWidgetItem* item = headerRow   ? view.horizontalHeaderItem(col - fixedCols)
                                   : headerCol ? view.verticalHeaderItem(row - fixedRows)
                                               : view.item(row - fixedRows, col - fixedCols);
    // A cell that was never written has no item and reads as an empty string.
    return item ? item->text().toStdString() : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    GridView& view = *View(*this);
    const bool headerCol = col < fixedCols, headerRow = row < fixedRows;
    const QString value = QString::fromStdString(text);
    if (headerCol && headerRow)
        view.SetCornerText(value);
    else
        Item(view, col - fixedCols, row - fixedRows, headerCol, headerRow)->setText(value);
}

void TStringGrid::Layout() {
    GridView& view = *View(*this);
    // max clamps to 0 when the fixed count is larger than the total.
    view.setColumnCount(std::max(0, colCount - fixedCols));
    view.setRowCount(std::max(0, rowCount - fixedRows));
    const auto width = [this](int col) {
        // colWidths needs an entry for every column below colCount, or at throws
        // std::out_of_range. An entry of 0 means the default width.
        const int own = colWidths.at(std::size_t(col));
        return own ? own : defaultColWidth;
    };
    QHeaderView* top = view.horizontalHeader();
    QHeaderView* side = view.verticalHeader();
    top->setVisible(fixedRows > 0);
    side->setVisible(fixedCols > 0);
    // The header row always takes the default row height, and so does every other row.
    top->setFixedHeight(defaultRowHeight);
    side->setDefaultSectionSize(defaultRowHeight);
    // The vertical header is a single column, and it takes the width of grid column 0.
    if (fixedCols > 0 && colCount > 0)
        side->setFixedWidth(width(0));
    // Example: with fixedCols 1 and colCount 4, grid columns 1 to 3 size table sections 0 to 2.
    for (int col = fixedCols; col < colCount; ++col)
        top->resizeSection(col - fixedCols, width(col));
}
