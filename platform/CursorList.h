#pragma once

#include <QCollator>
#include <QObject>
#include <QString>
#include <QStringList>

// An ordered list of texts with a cursor (the highlighted entry, -1 for none), as
// every list of the program keeps it:
// - a cursor set to an index of an entry highlights it, -1 removes the highlight,
//   any other value is ignored;
// - clearing sets the cursor to -1;
// - reading an entry that does not exist fails with "List index out of bounds (%d)";
// - a sorted list places each name by comparing whole names, without regard to
//   case, in the user's locale collation.
// Setting the cursor from the code is never a user's click: the list only reports
// the change, so that a view can follow it.
class CursorList : public QObject {
    Q_OBJECT

public:
    explicit CursorList(bool sorted, QObject* parent = nullptr);

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.isEmpty(); }
    const QStringList& Items() const { return items_; }
    QString Item(int index) const;

    // Adds a name (in its sorted place for a sorted list) and returns its index.
    int Add(const QString& text);
    void Clear();

    int ItemIndex() const { return cursor_; }
    void SetItemIndex(int index);

signals:
    void Cleared();
    void Inserted(int index, const QString& text);
    void CursorChanged(int index);

private:
    bool sorted_;
    QCollator collator_;
    QStringList items_;
    int cursor_ = -1;
};
