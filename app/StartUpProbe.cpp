#include "app/StartUpProbe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

const QString kStartCaption = QStringLiteral("Pomilo - Start");

}  // namespace

StartUpProbe::StartUpProbe() : mode_(qgetenv("POMILO_STARTUP_BENCH")) {
    sinceMain_.start();
}

bool StartUpProbe::WithCatalogues() const {
    return mode_ != "no-catalogues";
}

void StartUpProbe::Watch() {
    if (!mode_.isEmpty()) {
        qApp->installEventFilter(this);
    }
}

bool StartUpProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->windowTitle() == kStartCaption) {
        painted_ = true;
        // Queued: the rest of the window paints in this same pass first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::fprintf(stderr, "startup-ms %.2f\n",
                             static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
