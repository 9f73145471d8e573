#include "check/WrapDelegate.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

WrapDelegate::WrapDelegate(QTreeView& tree, int column) : QStyledItemDelegate(&tree), tree_(tree) {
    tree.setWordWrap(true);
    tree.setUniformRowHeights(false);
    // Row heights are measured once a row is laid out: a new width lays the rows out
    // again, once the width has stayed a moment, for a tree of a million rows takes a
    // while to lay out.
    auto* relayout = new QTimer(this);
    relayout->setSingleShot(true);
    relayout->setInterval(50);
    connect(relayout, &QTimer::timeout, &tree, &QTreeView::doItemsLayout);
    connect(tree.header(), &QHeaderView::sectionResized, relayout, [relayout, column](int section) {
        if (section == column) {
            relayout->start();
        }
    });
    tree.setItemDelegateForColumn(column, this);
}

QSize WrapDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The tree measures a row without the width of its columns: the text wraps
    // only within a width it is given.
    QStyleOptionViewItem wrapped = option;
    wrapped.rect.setSize(QSize(tree_.columnWidth(index.column()),
                               std::max(wrapped.rect.height(), option.fontMetrics.height())));
    return QStyledItemDelegate::sizeHint(wrapped, index);
}
