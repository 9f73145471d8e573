#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <thread>

// Gamepads and joystick-type switch interfaces, through SDL's game controller and
// joystick interface. SDL runs on a thread of its own that waits for its events;
// each button reaches the receivers on their own thread by a queued call. Devices
// may come and go at any time: one that is unplugged is forgotten, and taken again
// when it comes back. Buttons are numbered from 1: A of a game controller is 1 and
// B is 2, as are the first two buttons of a joystick.
class Gamepads : public QObject {
    Q_OBJECT

public:
    // The one service, started by its first user and stopped when the last one lets
    // it go.
    static std::shared_ptr<Gamepads> Use();
    ~Gamepads() override;

    // Whether SDL has started and is watching the devices.
    bool IsReady() const;
    // The devices plugged in now, by SDL's GUID of each, all of them known by the
    // time Ready comes.
    QStringList Devices() const;
    // The name that a device plugged in now or before gives itself.
    QString Name(const QString& guid) const;

signals:
    // SDL has started (or failed to: then no button ever comes).
    void Ready(bool watching);
    void Button(const QString& device, int button, bool down);
    void DevicesChanged();

private:
    Gamepads();
    void Run();
    void SetReady();
    void SetDevices(const QStringList& devices, const QHash<QString, QString>& names);

    mutable std::mutex mutex_;
    bool ready_ = false;
    QStringList devices_;
    QHash<QString, QString> names_;
    // The SDL event that tells the thread to end; 0 until SDL has started.
    quint32 stopEvent_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
