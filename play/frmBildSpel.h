#pragma once

#include "play/PlayWindow.h"

// The picture show: one picture fills the window, and every accepted click, key
// press or timer step shows the next picture of the game with its sound.
class TFormBilder : public PlayWindow {
    Q_OBJECT

public:
    TFormBilder(GameLibrary& library, Settings& settings);
    ~TFormBilder() override;

    void FormCreate();
    // The advance: a click on the picture, a matching key or the timer.
    void FormClick();
    void FormKeyDown(int code, Qt::KeyboardModifiers modifiers, const QString& layoutName) override;
    void Timer1Timer() override;

protected:
    void LayOutPanes() override;
};

// The picture show while it is open.
extern TFormBilder* FormBilder;
