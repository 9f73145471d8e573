#pragma once

#include <QListWidget>

class CursorList;

// A list box that shows a list with a cursor and follows every change of it. A
// change of the highlight by the user (mouse or keyboard), and a click on the
// highlighted entry, move the cursor and report Click; a change made by the code
// reports nothing, and neither does the focus coming to the list: with nothing
// highlighted it only puts its focus frame on the first entry.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    ListBox(CursorList& list, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ShowCursor(int index);
    void OnCurrentRowChanged(int row);

    CursorList& list_;
    bool following_ = false;
    int rowBeforePress_ = -1;
};
