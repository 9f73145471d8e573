#pragma once

#include "play/PlayWindow.h"

// The picture choice: the picture in the left pane plays its sound when clicked,
// the arrow in the right pane moves on to the next picture.
class TFormBildVal : public PlayWindow {
    Q_OBJECT

public:
    TFormBildVal(GameLibrary& library, Settings& settings);
    ~TFormBildVal() override;

    void FormCreate();
    void FormShow();
    // Pane widths from the window's outer width.
    void FormResize();
    // The advance: a click on the arrow, a matching key or the timer. True when the
    // gate let it through.
    bool Image2Click();
    // The picture's sound: a click on the picture or the sound key.
    void Image1Click();
    void FormKeyDown(int code, Qt::KeyboardModifiers modifiers, const QString& layoutName) override;
    void Timer1Timer() override;

protected:
    void LayOutPanes() override;
    void showEvent(QShowEvent* event) override;

private:
    ImageView* Image2;
    bool shown_ = false;
};

// The picture choice while it is open.
extern TFormBildVal* FormBildVal;
