#include "QtNative.h"
#include "TStringGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>

namespace {

// A QTableWidget whose header row and header column hold the grid's fixed cells. Qt draws no text
// in the corner where the two headers meet, so the grid's top left cell is drawn there by hand.
class QtGridView : public QTableWidget {
public:
    explicit QtGridView(QWidget* parent) : QTableWidget(parent) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the grid for the next control, as it does everywhere else.
        setTabKeyNavigation(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        // As on Windows: the cells' lines are the grid's edge.
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
            header->setSectionResizeMode(QHeaderView::Fixed);
            header->setSectionsClickable(false);
            header->setMinimumSectionSize(1);
        }
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (corner)
            corner->installEventFilter(this);
    }

    void SetCornerText(const QString& text) {
        cornerText = text;
        if (corner) {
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
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.state = QStyle::State_Enabled;
        if (corner->isActiveWindow())
            option.state |= QStyle::State_Active;
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = cornerText;
        option.textAlignment = Qt::AlignCenter;
        // In the headers' font: the corner button does not follow a change of the grid's font.
        option.fontMetrics = horizontalHeader()->fontMetrics();
        QPainter painter(corner);
        painter.setFont(horizontalHeader()->font());
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    QAbstractButton* corner = nullptr;
    QString cornerText;
};

// The item that holds a cell outside the corner; made on first use.
QTableWidgetItem* Item(QtGridView& view, int col, int row, bool headerCol, bool headerRow) {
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

class QtStringGrid : public QtControl<TNativeStringGrid> {
public:
    QtStringGrid(TForm& owner, const TStringGrid& grid)
        : QtControl(new QtGridView(ClientOf(owner))), grid(grid) {}

    void SetShape(const TGridShape& newShape) override {
        shape = newShape;
        QtGridView& view = View();
        view.setColumnCount(std::max(0, shape.ColCount - shape.FixedCols));
        view.setRowCount(std::max(0, shape.RowCount - shape.FixedRows));
        QHeaderView* top = view.horizontalHeader();
        QHeaderView* side = view.verticalHeader();
        top->setDefaultAlignment(CellAlignment());
        top->setVisible(shape.FixedRows > 0);
        side->setVisible(shape.FixedCols > 0);
        top->setFixedHeight(shape.RowHeight);
        side->setDefaultSectionSize(shape.RowHeight);
        if (shape.FixedCols > 0 && shape.ColCount > 0)
            side->setFixedWidth(shape.ColWidth(0));
        for (int col = shape.FixedCols; col < shape.ColCount; ++col)
            top->resizeSection(col - shape.FixedCols, shape.ColWidth(col));
        // The headers may have moved over cells that already hold text.
        for (int row = 0; row < shape.RowCount; ++row)
            for (int col = 0; col < shape.ColCount; ++col)
                if (!grid.Cell(col, row).empty() || CellShown(col, row))
                    CellChanged(col, row);
    }

    void CellChanged(int col, int row) override {
        QtGridView& view = View();
        const bool headerCol = col < shape.FixedCols, headerRow = row < shape.FixedRows;
        const QString text = QString::fromStdString(grid.Cell(col, row));
        if (headerCol && headerRow) {
            view.SetCornerText(text);
            return;
        }
        QTableWidgetItem* item =
            Item(view, col - shape.FixedCols, row - shape.FixedRows, headerCol, headerRow);
        item->setText(text);
        if (!headerCol)
            item->setTextAlignment(CellAlignment());
    }

private:
    Qt::Alignment CellAlignment() const {
        return (shape.Alignment == TAlignment::RightJustify ? Qt::AlignRight : Qt::AlignLeft) |
               Qt::AlignVCenter;
    }

    QtGridView& View() const { return *static_cast<QtGridView*>(Widget()); }

    // Whether the view holds an item for the cell; the corner always counts.
    bool CellShown(int col, int row) const {
        QtGridView& view = View();
        const int c = col - shape.FixedCols, r = row - shape.FixedRows;
        if (col < shape.FixedCols && row < shape.FixedRows)
            return true;
        return row < shape.FixedRows   ? view.horizontalHeaderItem(c) != nullptr
               : col < shape.FixedCols ? view.verticalHeaderItem(r) != nullptr
                                       : view.item(r, c) != nullptr;
    }

    const TStringGrid& grid;
    TGridShape shape;
};

} // namespace

std::unique_ptr<TNativeStringGrid> NewNativeStringGrid(TForm& owner, TStringGrid& grid) {
    return std::make_unique<QtStringGrid>(owner, grid);
}
