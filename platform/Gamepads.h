#pragma once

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
    // The devices plugged in now, by SDL's GUID of each ("pad:" texts name them so).
    QStringList Devices() const;

signals:
    // SDL has started (or failed to: then no button ever comes).
    void Ready(bool watching);
    void Button(const QString& device, int button, bool down);
    void DevicesChanged();

private:
    Gamepads();
    void Run();
    void SetDevices(const QStringList& devices);

    mutable std::mutex mutex_;
    bool ready_ = false;
    QStringList devices_;
    // The SDL event that tells the thread to end; 0 until SDL has started.
    quint32 stopEvent_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
