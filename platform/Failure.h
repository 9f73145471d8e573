#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one exception that a failing service or conversion raises. It carries the
// message that the failure report shows to the user.
class Failure : public std::exception {
public:
    explicit Failure(QString message);

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    // The text of the failure report: the message with "." appended when its last
    // character has a higher code than "." (so a message ending in ")" gets none).
    static QString ReportText(const QString& message);

private:
    QString message_;
    QByteArray utf8_;
};
