#include "play/frmBildVal.h"

#include "platform/CloseMark.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "play/ScanFrame.h"
#include "settings/Settings.h"

#include <QTimer>

TFormBildVal* FormBildVal = nullptr;

namespace {

// The gap between the two panes.
constexpr int kPaneGap = 8;

// Half a width, a half going to the even neighbour.
int HalfToEven(int width) {
    const int half = width / 2;
    return width % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

}  // namespace

TFormBildVal::TFormBildVal(GameLibrary& library, Settings& settings)
    : PlayWindow(library, settings, QStringLiteral("BildVal"), PlayEvents::Mode::Bildval),
      Image2(new ImageView(this)),
      Frame(new ScanFrame(this)),
      scanner_(settings.Adapting()) {
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->SetCenter(true);
    Image2->SetProportional(true);
    // The arrow's hint is never shown: the window shows no hints.
    Image2->setAccessibleDescription(QStringLiteral("Nästa bild..."));
    Label1->raise();
    Platform::Guard(this, [this] { Image2->LoadFromFile(QStringLiteral(":/assets/arrow.jpg")); });
    input_.TakeClicks(*Image1,
                      [this] { Run([this] { Scan(scanner_.Click(Scanner::Target::Picture)); }); });
    input_.TakeClicks(*Image2,
                      [this] { Run([this] { Scan(scanner_.Click(Scanner::Target::Arrow)); }); });
    // A pad's buttons are the advance key and the sound key, scanning as keys do.
    input_.TakePads([this] { Run([this] { Scan(scanner_.Key(false, true)); }); },
                    [this] { Run([this] { Scan(scanner_.Key(true, false)); }); });
    Platform::Guard(this, [this] { FormCreate(); });
}

TFormBildVal::~TFormBildVal() {
    if (FormBildVal == this) {
        FormBildVal = nullptr;
    }
}

void TFormBildVal::FormCreate() {
    SetUp();
    rules_.Start();
    scanner_.Restart();
    ShowFrame();
}

void TFormBildVal::FormShow() {
    FormResize();
}

void TFormBildVal::FormResize() {
    const int w = HalfToEven(frameGeometry().width());
    Image1->setGeometry(0, 0, w, height());
    Image2->setGeometry(width() - (w - kPaneGap), 0, w - kPaneGap, height());
    ShowFrame();
}

void TFormBildVal::LayOutPanes() {
    FormResize();
}

bool TFormBildVal::Image2Click() {
    if (!rules_.PassGate()) {
        return false;
    }
    Image1->SetStretch(settings_.Checked(Setting::CheckBoxStrech));
    ShowPointer();
    rules_.ShowNextPicture();
    if (settings_.Checked(Setting::CheckBoxColor)) {
        rules_.ChangeBack();
    }
    rules_.StopSound();
    return true;
}

bool TFormBildVal::Image1Click() {
    if (!rules_.PassGate()) {
        return false;
    }
    if (!settings_.Checked(Setting::CheckBoxLjud)) {
        rules_.PlayLjud();
    }
    return true;
}

void TFormBildVal::FormKeyDown(int code, Qt::KeyboardModifiers modifiers,
                               const QString& layoutName) {
    const std::optional<QString> keyName = rules_.KeyDown(code, modifiers, layoutName);
    if (!keyName) {
        return;
    }
    Scan(scanner_.Key(rules_.IsSoundKey(*keyName), rules_.IsAdvanceKey(*keyName)));
}

void TFormBildVal::Timer1Timer() {
    rules_.Tick([this] {
        if (!Image2Click()) {
            return;
        }
        scanner_.Restart();
        if (!settings_.Checked(Setting::CheckBoxLjud)) {
            rules_.PlayLjud();
        }
    });
    scanner_.Tick(Timer1->interval());
    ShowFrame();
}

void TFormBildVal::Scan(Scanner::Action action) {
    switch (action) {
        case Scanner::Action::Nothing:
            return;
        case Scanner::Action::MoveFrame:
            if (rules_.PassGate()) {
                scanner_.Move();
            }
            break;
        case Scanner::Action::PlaySound:
            if (Image1Click()) {
                scanner_.Restart();
            }
            break;
        case Scanner::Action::ShowNext:
            if (Image2Click()) {
                scanner_.Restart();
            }
            break;
    }
    ShowFrame();
}

void TFormBildVal::ShowFrame() {
    if (scanner_.ScanMode() == Scanner::Mode::Off) {
        Frame->hide();
        return;
    }
    const ImageView* pane = scanner_.Framed() == Scanner::Target::Picture ? Image1 : Image2;
    Frame->Frame(pane->geometry(), settings_.Text(Setting::ComboBoxTextColor));
}

void TFormBildVal::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        Platform::Guard(this, [this] { FormShow(); });
    }
    PlayWindow::showEvent(event);
}
