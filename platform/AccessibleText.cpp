#include "platform/AccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

namespace {

// A window of the program's own class, which Qt reads as a plain panel.
QAccessibleInterface* OwnWindow(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className()) ||
        className.startsWith('Q') || qobject_cast<QDialog*>(widget) != nullptr ||
        qobject_cast<QMainWindow*>(widget) != nullptr) {
        return nullptr;
    }
    switch (widget->windowType()) {
        case Qt::Window:
            return new QAccessibleWidget(widget, QAccessible::Window);
        case Qt::Dialog:
            return new QAccessibleWidget(widget, QAccessible::Dialog);
        default:
            return nullptr;
    }
}

}  // namespace

void AccessibleText::Name(QWidget& control, const QString& name, const QString& description) {
    control.setAccessibleName(name);
    if (!description.isEmpty()) {
        control.setAccessibleDescription(description);
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(name);
    }
}

void AccessibleText::Label(QLabel& label, QWidget& control) {
    label.setBuddy(&control);
    Name(control, label.text().trimmed());
}

void AccessibleText::InstallWindowRoles() {
    QAccessible::installFactory(&OwnWindow);
}
