#include "RecordingPlatform.h"

#include <QCoreApplication>

RecordingPlatform::RecordingPlatform() : previous_(nullptr) {
    Platform::Set(this);
}

RecordingPlatform::~RecordingPlatform() {
    Platform::Set(previous_);
}

bool RecordingPlatform::SelectDirectory(QString& directory) {
    chooserStarts.append(directory);
    return chooser ? chooser(directory) : false;
}

void RecordingPlatform::ProcessMessages() {
    ++processMessagesCalls;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

int RecordingPlatform::Ask(const QString& text, const QStringList& buttons, const QString& title,
                           int defaultButton) {
    questions.append(text);
    questionTitles.append(title);
    defaultAnswers.append(defaultButton);
    return answer ? answer(text, buttons) : static_cast<int>(buttons.size()) - 1;
}

QStringList RecordingPlatform::OpenFiles(const QString& title, const QString& filter,
                                         const QString& folder, bool many) {
    fileStarts.append(folder);
    return files ? files(title, filter, many) : QStringList();
}
