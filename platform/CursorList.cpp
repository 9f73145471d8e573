#include "platform/CursorList.h"

#include "platform/Failure.h"

#include <algorithm>

CursorList::CursorList(bool sorted, QObject* parent) : QObject(parent), sorted_(sorted) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

QString CursorList::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    return items_[index];
}

int CursorList::Add(const QString& text) {
    int index = Count();
    if (sorted_) {
        auto place = std::upper_bound(items_.begin(), items_.end(), text,
                                      [this](const QString& a, const QString& b) {
                                          return collator_.compare(a, b) < 0;
                                      });
        index = static_cast<int>(place - items_.begin());
    }
    items_.insert(index, text);
    // An insertion before the highlighted entry keeps the same entry highlighted.
    if (cursor_ >= index) {
        ++cursor_;
    }
    emit Inserted(index, text);
    return index;
}

void CursorList::Clear() {
    items_.clear();
    cursor_ = -1;
    emit Cleared();
}

void CursorList::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) {
        return;
    }
    cursor_ = index;
    emit CursorChanged(index);
}
