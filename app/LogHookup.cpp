#include "app/LogHookup.h"

#include "log/LogStore.h"
#include "log/LogWriter.h"
#include "log/SessionRecorder.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QWidget>

LogHookup::LogHookup(Settings& settings, PlayEvents& events, QWidget& startWindow,
                     const QString& logFile)
    : settings_(settings), events_(events), startWindow_(startWindow), logFile_(logFile) {
    connect(&settings_.Adapting(), &Adaptation::Changed, this, [this](Adapt option) {
        if (option == Adapt::Log) {
            Follow();
        }
    });
    startWindow_.installEventFilter(this);
    Follow();
}

LogHookup::~LogHookup() {
    recorder_.reset();
    writer_.reset();
}

bool LogHookup::Writing() const {
    return writer_ != nullptr && !writer_->Stopped();
}

void LogHookup::Drain() {
    if (writer_ != nullptr) {
        writer_->Drain();
    }
}

QStringList LogHookup::Players() {
    Drain();
    LogStore store(logFile_);
    return store.OpenForReading().state == LogStore::State::Ready ? store.Players() : QStringList();
}

void LogHookup::Follow() {
    const bool wanted = settings_.Adapting().Flag(Adapt::Log);
    if (wanted == (writer_ != nullptr)) {
        return;
    }
    recorder_.reset();
    writer_.reset();
    if (!wanted) {
        return;
    }
    writer_ = std::make_unique<LogWriter>(logFile_);
    connect(writer_.get(), &LogWriter::Notice, this, &LogHookup::Tell);
    LogWriter* writer = writer_.get();
    recorder_ = std::make_unique<SessionRecorder>(
        events_, [writer](LogStore::Op op) { writer->Add(std::move(op)); },
        [this] { return settings_.Adapting().Text(Adapt::Player); });
}

void LogHookup::Tell(const QString& text) {
    untold_.append(text);
    TellWhenFree();
}

void LogHookup::TellWhenFree() {
    // A game over the start window keeps it disabled: the notice waits for its end.
    if (!startWindow_.isVisible() || !startWindow_.isEnabled()) {
        return;
    }
    while (!untold_.isEmpty()) {
        Platform::Get().ShowWarning(untold_.takeFirst());
    }
}

bool LogHookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &startWindow_ &&
        (event->type() == QEvent::EnabledChange || event->type() == QEvent::Show) &&
        !untold_.isEmpty()) {
        QMetaObject::invokeMethod(this, &LogHookup::TellWhenFree, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
