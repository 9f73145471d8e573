#include "platform/SetUpForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace {

// The frame that the window manager puts around a window: the window's own once it
// has one, else that of another visible window of the program; none is known
// before the first window is framed.
QMargins FrameOf(const QWidget& form) {
    if (form.windowHandle() != nullptr && !form.windowHandle()->frameMargins().isNull()) {
        return form.windowHandle()->frameMargins();
    }
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->isVisible() && !other->frameMargins().isNull()) {
            return other->frameMargins();
        }
    }
    return {};
}

// Centres its window, frame included, in the work area when it is first shown.
class CentreAtShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto& form = static_cast<QWidget&>(*watched);
            const QRect area = form.screen()->availableGeometry();
            const QMargins frame = FrameOf(form);
            const QSize outer = form.size().grownBy(frame);
            // Placed by the area inside the frame: window managers differ in where they
            // put the frame of a window that they have not framed yet.
            form.setGeometry(
                QRect(QPoint(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                             area.y() + (area.height() - outer.height()) / 2 + frame.top()),
                      form.size()));
            form.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void SetUpForm(QWidget& form, const QString& caption, QSize size) {
    form.setWindowTitle(caption);
    QFont font = InterfaceFont();
    // Drawn a little narrower, the captions fit the fixed places of the controls
    // as they do in the narrow font that the windows were laid out for.
    font.setStretch(82);
    form.setFont(font);
    form.setAutoFillBackground(true);
    form.setBackgroundRole(QPalette::Button);
    if (auto* main = qobject_cast<QMainWindow*>(&form)) {
        size.rheight() += main->menuBar()->sizeHint().height();
    }
    form.resize(size);
    form.installEventFilter(new CentreAtShow(&form));
}

QFont InterfaceFont() {
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}
