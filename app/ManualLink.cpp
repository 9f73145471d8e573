#include "app/ManualLink.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QDir>

ManualLink::ManualLink(const QString& webAddress, const QString& programFileDir) {
    if (webAddress.isEmpty()) {
        text_ = QStringLiteral("Pomilos manual");
        url_ = QUrl::fromLocalFile(ManualFile(programFileDir));
    } else {
        text_ = webAddress;
        url_ = QUrl::fromUserInput(webAddress);
    }
}

ManualLink ManualLink::OfProgram() {
    return ManualLink(QString::fromUtf8(POMILO_WEB_ADDRESS), FileSystem::ProgramFileDir());
}

QString ManualLink::ManualFile(const QString& programFileDir) {
    // Installed, the program file lies in lib/pomilo and the manual in share/pomilo/manual
    // under the same prefix (CMakeLists.txt installs both).
    return QDir::cleanPath(QDir::fromNativeSeparators(programFileDir) +
                           QStringLiteral("../../share/pomilo/manual/index.html"));
}

QString ManualLink::Html() const {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QString::fromUtf8(url_.toEncoded()).toHtmlEscaped(), text_.toHtmlEscaped());
}

void ManualLink::Open() const {
    Platform::Guard([this] { Platform::Get().OpenUrl(url_); });
}
