#pragma once

#include "play/PlayWindow.h"
#include "play/Scanner.h"

class ScanFrame;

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
    // The picture's sound: a click on the picture or the sound key. True when the
    // gate let it through.
    bool Image1Click();
    void FormKeyDown(int code, Qt::KeyboardModifiers modifiers, const QString& layoutName) override;
    void Timer1Timer() override;

    const Scanner& Scanning() const { return scanner_; }

protected:
    void LayOutPanes() override;
    void showEvent(QShowEvent* event) override;

private:
    // Scanning: what the rules make of an input, and the frame where they put it.
    void Scan(Scanner::Action action);
    void ShowFrame();

    ImageView* Image2;
    ScanFrame* Frame;
    Scanner scanner_;
    bool shown_ = false;
};

// The picture choice while it is open.
extern TFormBildVal* FormBildVal;
