#pragma once

#include "settings/LearnedSwitch.h"

#include <QDialog>
#include <memory>

class Gamepads;
class KeyDevices;

// The small window of "Lär in kontakten...": it asks for one press of the child's
// switch and closes on it, having learned the key with its keyboard, or the button
// with its gamepad or joystick-type switch interface. "Avbryt" and Esc learn
// nothing; the window takes no key for itself, so that Space, Enter and Tab are
// learned as any other key.
class SwitchLearner : public QDialog {
    Q_OBJECT

public:
    explicit SwitchLearner(QWidget* parent = nullptr);
    ~SwitchLearner() override;

    // The switch pressed; none when the window was closed without a press.
    const LearnedSwitch& Learned() const { return learned_; }

protected:
    bool event(QEvent* event) override;

private:
    void Learn(const LearnedSwitch& learned);

    LearnedSwitch learned_;
    std::shared_ptr<KeyDevices> keys_;
    std::shared_ptr<Gamepads> pads_;
};
