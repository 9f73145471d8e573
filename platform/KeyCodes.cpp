/*
 * Names key presses in two steps: FromQtKey() maps a Qt key to a virtual-key number, and KeyName()
 * joins the text of that number with prefixes for the modifiers. A number for which KeyText() has
 * no text, 0 included, falls back to the layout name that the caller passes in. Nothing is stored
 * between calls, so each result depends on the arguments alone.
 */
#include "platform/KeyCodes.h"

namespace {

// Only the ASCII letters change case, as in the settings' key names.
QString AsciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

int KeyCodes::FromQtKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Digits are consecutive in both ranges: 5 gives 48 + 5 = 53, and 5 on the keypad gives 96
        // + 5 = 101.
        return (modifiers & Qt::KeypadModifier ? vkNumpad0 : vk0) + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return vkA + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return vkF1 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Backspace:
            return vkBack;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Key_Backtab; mapping it to vkTab lets MovesFocus() and KeyName()
        // treat it as Tab.
        case Qt::Key_Backtab:
            return vkTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vkReturn;
        case Qt::Key_Shift:
            return vkShift;
        case Qt::Key_Control:
            return vkControl;
        case Qt::Key_Alt:
            return vkMenu;
        case Qt::Key_CapsLock:
            return vkCapital;
        case Qt::Key_Escape:
            return vkEscape;
        case Qt::Key_Space:
            return vkSpace;
        case Qt::Key_PageUp:
            return vkPrior;
        case Qt::Key_PageDown:
            return vkNext;
        case Qt::Key_End:
            return vkEnd;
        case Qt::Key_Home:
            return vkHome;
        case Qt::Key_Left:
            return vkLeft;
        case Qt::Key_Up:
            return vkUp;
        case Qt::Key_Right:
            return vkRight;
        case Qt::Key_Down:
            return vkDown;
        case Qt::Key_Insert:
            return vkInsert;
        case Qt::Key_Delete:
            return vkDelete;
        default:
            return 0;
    }
}

QString KeyCodes::KeyText(int code) {
    if ((code >= vk0 && code <= vk0 + 9) || (code >= vkA && code < vkA + 26)) {
        // The numbers of these keys equal the character codes of their digits and capital letters,
        // so 65 is "A".
        return QString(QChar(code));
    }
    if (code >= vkNumpad0 && code <= vkNumpad0 + 9) {
        // Keypad digits get the same text as the main ones: 101 becomes 48 + 101 - 96 = 53, which
        // is "5".
        return QString(QChar(vk0 + code - vkNumpad0));
    }
    if (code >= vkF1 && code <= vkF24) {
        // Counts from one: 116 gives 116 - 112 + 1, so "F5".
        return QStringLiteral("F%1").arg(code - vkF1 + 1);
    }
    switch (code) {
        case vkBack:
            return QStringLiteral("BkSp");
        case vkTab:
            return QStringLiteral("Tab");
        case vkReturn:
            return QStringLiteral("Enter");
        case vkEscape:
            return QStringLiteral("Esc");
        case vkSpace:
            return QStringLiteral("Space");
        case vkPrior:
            return QStringLiteral("PgUp");
        case vkNext:
            return QStringLiteral("PgDn");
        case vkEnd:
            return QStringLiteral("End");
        case vkHome:
            return QStringLiteral("Home");
        case vkLeft:
            return QStringLiteral("Left");
        case vkUp:
            return QStringLiteral("Up");
        case vkRight:
            return QStringLiteral("Right");
        case vkDown:
            return QStringLiteral("Down");
        case vkInsert:
            return QStringLiteral("Ins");
        case vkDelete:
            return QStringLiteral("Del");
        default:
            return QString();
    }
}

QString KeyCodes::KeyName(int code, Qt::KeyboardModifiers modifiers, const QString& layoutName) {
    QString text = KeyCodes::KeyText(code);
    if (text.isEmpty()) {
        text = layoutName;
    }
    if (text.isEmpty()) {
        // With no name from either source the modifiers are dropped too, leaving the bare prefix.
        return QStringLiteral("VK_");
    }
    QString prefixes;
    // Either condition adds the prefix once, whether or not the modifiers already include the
    // Shift key being pressed.
    if (modifiers.testFlag(Qt::ShiftModifier) || code == vkShift) {
        prefixes += QLatin1String("Shift+");
    }
    if (modifiers.testFlag(Qt::ControlModifier) || code == vkControl) {
        prefixes += QLatin1String("Ctrl+");
    }
    if (modifiers.testFlag(Qt::AltModifier) || code == vkMenu) {
        prefixes += QLatin1String("Alt+");
    }
    // The prefixes are upper-cased along with the text, always in the order Shift, Ctrl, Alt:
    // Ctrl+Shift+PgUp gives "VK_SHIFT+CTRL+PGUP".
    return QLatin1String("VK_") + AsciiUpper(prefixes + text);
}

bool KeyCodes::MovesFocus(int code, Qt::KeyboardModifiers modifiers) {
    // Shift is left out of the test, so Shift+Tab moves the focus as well.
    return code == vkTab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
}
