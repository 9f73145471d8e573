#include "play/frmBildSpel.h"

#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

TFormBilder* FormBilder = nullptr;

TFormBilder::TFormBilder(GameLibrary& library, Settings& settings)
    : PlayWindow(library, settings, QStringLiteral("BildSpel"), PlayEvents::Mode::Bildspel) {
    const auto advance = [this] { Run([this] { FormClick(); }); };
    input_.TakeClicks(*Image1, advance);
    input_.TakePads(advance, {});
    Platform::Guard(this, [this] { FormCreate(); });
}

TFormBilder::~TFormBilder() {
    if (FormBilder == this) {
        FormBilder = nullptr;
    }
}

void TFormBilder::LayOutPanes() {
    Image1->setGeometry(rect());
}

void TFormBilder::FormCreate() {
    SetUp();
    rules_.PlayOpeningSound();
    rules_.Start();
}

void TFormBilder::FormClick() {
    if (!rules_.PassGate()) {
        return;
    }
    Image1->SetStretch(settings_.Checked(Setting::CheckBoxStrech));
    rules_.ShowNextPicture();
    if (!settings_.Checked(Setting::CheckBoxLjud)) {
        rules_.PlayLjud();
    }
    if (settings_.Checked(Setting::CheckBoxColor)) {
        rules_.ChangeBack();
    }
    ShowPointer();
}

void TFormBilder::FormKeyDown(int code, Qt::KeyboardModifiers modifiers,
                              const QString& layoutName) {
    const std::optional<QString> keyName = rules_.KeyDown(code, modifiers, layoutName);
    if (keyName && rules_.IsAdvanceKey(*keyName)) {
        FormClick();
    }
}

void TFormBilder::Timer1Timer() {
    rules_.Tick([this] { FormClick(); });
}
