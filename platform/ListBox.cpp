/*
 * Keeps the highlighted row and the list's cursor in step, both ways. Signals from the list change
 * the rows while following_ is set, which makes OnCurrentRowChanged ignore the echo; row changes
 * outside it go back to the list and emit Click.
 */
#include "platform/ListBox.h"

#include "platform/CursorList.h"

ListBox::ListBox(CursorList& list, QWidget* parent) : QListWidget(parent), list_(list) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    addItems(list.Items());
    ShowCursor(list.ItemIndex());
    connect(&list, &CursorList::Cleared, this, [this] {
        following_ = true;
        clear();
        following_ = false;
    });
    connect(&list, &CursorList::Inserted, this, [this](int index, const QString& text) {
        following_ = true;
        insertItem(index, text);
        following_ = false;
    });
    connect(&list, &CursorList::CursorChanged, this, &ListBox::ShowCursor);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::OnCurrentRowChanged);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A press on row 3 with row 1 highlighted has already reported through
        // OnCurrentRowChanged; 3 differs from 1, so Click is not emitted twice.
        if (index.row() == rowBeforePress_) {
            list_.SetItemIndex(index.row());
            emit Click();
        }
    });
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // Taken before the base class handles the press, which may move the current row.
    rowBeforePress_ = currentRow();
    QListWidget::mousePressEvent(event);
    // A press that reloaded the list (entering a folder) would leave the entry now
    // under the pointer selected: the highlight follows the cursor again.
    ShowCursor(list_.ItemIndex());
}

void ListBox::focusInEvent(QFocusEvent* event) {
    following_ = true;
    QListWidget::focusInEvent(event);
    following_ = false;
}

void ListBox::ShowCursor(int index) {
    following_ = true;
    setCurrentRow(index);
    if (index < 0) {
        clearSelection();
    }
    following_ = false;
}

void ListBox::OnCurrentRowChanged(int row) {
    if (following_ || row == list_.ItemIndex()) {
        return;
    }
    list_.SetItemIndex(row);
    emit Click();
}
