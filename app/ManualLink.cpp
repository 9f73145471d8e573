#include "app/ManualLink.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

ManualLink::ManualLink(const QString& webAddress, const QString& programFileDir)
    : manual_(QUrl::fromLocalFile(ManualFile(programFileDir))) {
    if (webAddress.isEmpty()) {
        text_ = QStringLiteral("Pomilos manual");
        url_ = manual_;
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

void ManualLink::Open(QObject* owner, std::function<void(const QUrl& manual)> showManual) const {
    Platform::Get().OpenUrl(url_, [owner = QPointer<QObject>(owner), url = url_, manual = manual_,
                                   showManual = std::move(showManual)] {
        Platform::Guard(owner, [&] {
            const QString file = manual.toLocalFile();
            if (!QFileInfo::exists(file)) {
                throw Failure(url == manual
                                  ? QStringLiteral("Manualen %1 finns inte").arg(file)
                                  : QStringLiteral("Kunde inte öppna %1: ingen webbläsare "
                                                   "startade, och manualen %2 finns inte")
                                        .arg(url.toDisplayString(), file));
            }
            showManual(manual);
        });
    });
}
