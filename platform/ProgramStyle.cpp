/*
 * Puts off making the two toolbar extension icons until they are drawn, and hands other requests
 * straight to the proxied style.
 */
#include "platform/ProgramStyle.h"

#include "platform/LateIconEngine.h"

#include <QPointer>
#include <QWidget>

ProgramStyle::ProgramStyle(const QString& key) : QProxyStyle(key) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // An option is only lent for the call, so a request that brings one is answered at once.
    if ((icon != SP_ToolBarHorizontalExtensionButton &&
         icon != SP_ToolBarVerticalExtensionButton) ||
        option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The widget decides the direction of the arrow; it may be gone by then.
    const QPointer<const QWidget> owner = widget;
    // The icon can outlive the style, and then comes out empty.
    const QPointer<const ProgramStyle> style = this;
    return QIcon(new LateIconEngine([style, owner, icon] {
        return style ? style->QProxyStyle::standardIcon(icon, nullptr, owner.data()) : QIcon();
    }));
}
