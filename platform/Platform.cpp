#include "platform/Platform.h"

#include "platform/Failure.h"

#include <QPointer>
#include <QUrl>
#include <cassert>

namespace {

Platform* current = nullptr;
QPointer<QObject> owner;

// Names the owner of the reports while a handler runs, and the one of the handler
// around it again once it ends.
class OwnerScope {
public:
    explicit OwnerScope(QObject* window) : outer_(owner) { owner = window; }
    ~OwnerScope() { owner = outer_; }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    QPointer<QObject> outer_;
};

}  // namespace

Platform& Platform::Get() {
    assert(current != nullptr);
    return *current;
}

void Platform::Set(Platform* platform) {
    current = platform;
}

bool Platform::Guard(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const Failure& failure) {
        Get().ShowFailure(Failure::ReportText(failure.Message()));
    } catch (const std::exception& error) {
        Get().ShowFailure(Failure::ReportText(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

bool Platform::Guard(QObject* window, const std::function<void()>& body) {
    const OwnerScope scope(window);
    return Guard(body);
}

void Platform::OpenUrl(const QUrl& url, QObject* owner, const QString& unopenedMessage) {
    OpenUrl(url, [owner = QPointer<QObject>(owner), unopenedMessage] {
        Guard(owner, [&unopenedMessage] { throw Failure(unopenedMessage); });
    });
}

QObject* Platform::Owner() {
    return owner;
}
