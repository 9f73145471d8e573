#include "platform/KeyPress.h"

#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QKeySequence>

QString KeyPress::LayoutName(int key) {
    if (key == 0 || key == Qt::Key_unknown) {
        return QString();
    }
    const QString name = QKeySequence(key).toString(QKeySequence::NativeText);
    // A special key without a name of its own comes back as the character of its
    // code, which means nothing.
    const char32_t code = static_cast<char32_t>(key);
    if (key >= Qt::Key_Escape && name == QString::fromUcs4(&code, 1)) {
        return QString();
    }
    return name;
}

QString KeyPress::Name(const QKeyEvent& event) {
    return KeyCodes::KeyName(KeyCodes::FromQtKey(event.key(), event.modifiers()), event.modifiers(),
                             LayoutName(event.key()));
}
