#include "app/ShowModal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends the local event loop when the window is hidden by its closing.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            loop_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget& window) {
    // A window owned by another is disabled with it, and its focus is lost then.
    const QPointer<QWidget> focus = window.focusWidget();
    QList<QPointer<QWidget>> disabled;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isEnabled()) {
            other->setEnabled(false);
            disabled.append(other);
        }
    }
    // Disabling its owner disabled the window too.
    window.setEnabled(true);
    if (focus) {
        focus->setFocus();
    }
    QPointer<QWidget> active = QApplication::activeWindow();

    QEventLoop loop;
    CloseWatcher watcher(loop);
    window.installEventFilter(&watcher);
    window.show();
    window.raise();
    window.activateWindow();
    if (window.isVisible()) {
        loop.exec();
    }
    window.removeEventFilter(&watcher);

    for (const QPointer<QWidget>& other : disabled) {
        if (other) {
            other->setEnabled(true);
        }
    }
    if (active) {
        active->activateWindow();
    }
}
