#include "platform/ShowModal.h"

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
    // Disabling a window drops its focus, and disabling its owner disables a window
    // too: each gets the control that had its focus back once it is enabled again.
    QList<QPointer<QWidget>> focused;
    QList<QPointer<QWidget>> disabled;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isEnabled()) {
            focused.append(other->focusWidget());
            disabled.append(other);
        }
    }
    const QPointer<QWidget> focus = window.focusWidget();
    for (const QPointer<QWidget>& other : disabled) {
        other->setEnabled(false);
    }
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
    for (const QPointer<QWidget>& control : focused) {
        if (control) {
            control->setFocus();
        }
    }
    if (active) {
        active->activateWindow();
    }
}
