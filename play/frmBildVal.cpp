#include "play/frmBildVal.h"

#include "platform/CloseMark.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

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
      Image2(new ImageView(this)) {
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->SetCenter(true);
    Image2->SetProportional(true);
    // The arrow's hint is never shown: the window shows no hints.
    Image2->setAccessibleDescription(QStringLiteral("Nästa bild..."));
    Label1->raise();
    Platform::Guard(this, [this] { Image2->LoadFromFile(QStringLiteral(":/assets/arrow.jpg")); });
    connect(Image1, &ImageView::clicked, this, [this] { RunClick([this] { Image1Click(); }); });
    connect(Image2, &ImageView::clicked, this, [this] { RunClick([this] { Image2Click(); }); });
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
}

void TFormBildVal::FormShow() {
    FormResize();
}

void TFormBildVal::FormResize() {
    const int w = HalfToEven(frameGeometry().width());
    Image1->setGeometry(0, 0, w, height());
    Image2->setGeometry(width() - (w - kPaneGap), 0, w - kPaneGap, height());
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

void TFormBildVal::Image1Click() {
    if (!rules_.PassGate()) {
        return;
    }
    if (!settings_.Checked(Setting::CheckBoxLjud)) {
        rules_.PlayLjud();
    }
}

void TFormBildVal::FormKeyDown(int code, Qt::KeyboardModifiers modifiers,
                               const QString& layoutName) {
    const std::optional<QString> keyName = rules_.KeyDown(code, modifiers, layoutName);
    if (!keyName) {
        return;
    }
    if (rules_.IsSoundKey(*keyName)) {
        Image1Click();
    } else if (rules_.IsAdvanceKey(*keyName)) {
        Image2Click();
    }
}

void TFormBildVal::Timer1Timer() {
    rules_.Tick([this] {
        if (Image2Click() && !settings_.Checked(Setting::CheckBoxLjud)) {
            rules_.PlayLjud();
        }
    });
}

void TFormBildVal::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        Platform::Guard(this, [this] { FormShow(); });
    }
    PlayWindow::showEvent(event);
}
