#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Draws the items of a column of a tree with their text wrapped at word boundaries
// to the column's width, and makes each row as high as its wrapped text. The tree
// lays its rows out again when the column's width changes.
class WrapDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    WrapDelegate(QTreeView& tree, int column);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView& tree_;
};
