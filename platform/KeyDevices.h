#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QKeyEvent;

// Which keyboard a key came from. On X11 the key events that Qt hands on name only
// the master keyboard, so the XInput2 extension is asked: while this service runs,
// the program takes the raw key events of every master keyboard on the root window,
// each naming the device it came from (the "slave" keyboard: the real keyboard or
// switch interface), and pairs a key event with the raw event that came before it
// by its time and key code. Elsewhere a key goes by the device that Qt names.
class KeyDevices : public QAbstractNativeEventFilter {
public:
    // The one service, started by its first user and stopped when the last one lets
    // it go.
    static std::shared_ptr<KeyDevices> Use();
    ~KeyDevices() override;
    KeyDevices(const KeyDevices&) = delete;
    KeyDevices& operator=(const KeyDevices&) = delete;

    // Whether the system tells its keyboards apart: not on Wayland, where every
    // keyboard of a seat is one.
    static bool TellApart();

    // The name of the keyboard that sent `event`.
    QString Of(const QKeyEvent& event) const;
    // The keyboards plugged in now; none where the system does not list them.
    std::optional<QStringList> Keyboards() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    KeyDevices();
    QString NameOf(int device) const;

    // The last raw key events, newest at `next_ - 1`: a flood of keys overwrites the
    // oldest.
    struct Raw {
        quint32 time = 0;
        quint32 code = 0;
        bool press = false;
        int device = 0;
    };
    std::array<Raw, 64> raw_{};
    std::size_t next_ = 0;
    // The connection to the X server, where XInput2 is there; null elsewhere.
    void* connection_ = nullptr;
    quint32 root_ = 0;
    quint8 opcode_ = 0;
    mutable QHash<int, QString> names_;
};
