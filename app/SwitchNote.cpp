#include "app/SwitchNote.h"

#include "platform/Platform.h"
#include "play/PlayWindow.h"

void SwitchNote::Watch(PlayWindow& window) {
    missing_.clear();
    connect(&window, &PlayWindow::SwitchMissing, this,
            [this](const QString& caption) { missing_ = caption; });
}

void SwitchNote::Tell() {
    if (missing_.isEmpty() || told_.contains(missing_)) {
        return;
    }
    told_ << missing_;
    Platform::Get().ShowMessage(
        QStringLiteral("Barnets kontakt var inte inkopplad när spelet startade: %1.\n\n"
                       "Spelet tog emot tryck från alla tangentbord och spelkontroller. "
                       "Koppla in kontakten, eller lär in den på nytt under Anpassa.")
            .arg(missing_));
}
