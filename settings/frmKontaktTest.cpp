#include "settings/frmKontaktTest.h"

#include "platform/SetUpForm.h"
#include "settings/PressChart.h"
#include "settings/Settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The mouse's presses, beside the keys' codes.
constexpr int kMouse = -1;

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // A key of the child's switch must never press a button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TFormKontaktTest::TFormKontaktTest(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    SetUpForm(*this, QStringLiteral("Testa kontakten"), QSize(560, 400));
    setFocusPolicy(Qt::StrongFocus);
    clock_.start();

    auto* Label1 = new QLabel(
        QStringLiteral("Låt barnet trycka på sin kontakt tio gånger, så som barnet brukar trycka. "
                       "Kontakten kan ge en tangent eller ett musklick i det här fönstret."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(16, 12, 528, 32);
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    LabelCount->setGeometry(16, 50, 528, 16);
    Chart = new PressChart(this);
    Chart->setGeometry(16, 72, 528, 170);
    auto* Label2 = new QLabel(QStringLiteral("Staplarna visar hur länge varje tryck hölls, talen "
                                             "överst hur många ms det var sedan trycket före "
                                             "släpptes."),
                              this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 246, 528, 16);
    LabelProposal = new QLabel(this);
    LabelProposal->setObjectName(QStringLiteral("LabelProposal"));
    LabelProposal->setWordWrap(true);
    LabelProposal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelProposal->setGeometry(16, 270, 528, 80);

    QPushButton* BitBtnAgain = MakeButton(this, QStringLiteral("BitBtnAgain"),
                                          QStringLiteral("Börja om"), QRect(16, 360, 100, 25));
    BitBtnUse = MakeButton(this, QStringLiteral("BitBtnUse"), QStringLiteral("Använd förslaget"),
                           QRect(300, 360, 140, 25));
    QPushButton* BitBtnCancel = MakeButton(this, QStringLiteral("BitBtnCancel"),
                                           QStringLiteral("Avbryt"), QRect(448, 360, 96, 25));
    connect(BitBtnAgain, &QPushButton::clicked, this, &TFormKontaktTest::BitBtnAgainClick);
    connect(BitBtnUse, &QPushButton::clicked, this, &TFormKontaktTest::BitBtnUseClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QWidget::close);
    Show();
}

void TFormKontaktTest::BitBtnUseClick() {
    if (!recording_.Done()) {
        return;
    }
    settings_.SetText(Setting::KeyTime, QString::number(proposal_.keyTime));
    settings_.Adapting().SetNumber(Adapt::AcceptMs, proposal_.acceptMs);
    close();
}

void TFormKontaktTest::BitBtnAgainClick() {
    recording_.Clear();
    Show();
}

qint64 TFormKontaktTest::TimeOf(const QInputEvent& event) const {
    return event.timestamp() != 0 ? qint64(event.timestamp()) : clock_.elapsed();
}

void TFormKontaktTest::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // A repeat of a held key is passed by, or joins the release just before it.
    recording_.Down(event->key(), TimeOf(*event));
    Show();
}

void TFormKontaktTest::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        return;
    }
    recording_.Up(event->key(), TimeOf(*event));
    Show();
}

void TFormKontaktTest::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        recording_.Down(kMouse, TimeOf(*event));
        Show();
    }
}

void TFormKontaktTest::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        recording_.Up(kMouse, TimeOf(*event));
        Show();
    }
}

bool TFormKontaktTest::focusNextPrevChild(bool) {
    // Tab is a key like any other here.
    return false;
}

void TFormKontaktTest::Show() {
    Chart->SetPresses(recording_.Presses());
    LabelCount->setText(QStringLiteral("Tryck: %1 av %2")
                            .arg(std::min(recording_.Counted(), PressRecording::kWanted))
                            .arg(PressRecording::kWanted));
    const bool done = recording_.Done();
    BitBtnUse->setEnabled(done);
    if (!done) {
        LabelProposal->setText(QString());
        return;
    }
    proposal_ = PressProposal::From(recording_.Presses());
    LabelProposal->setText(QStringLiteral("Förslag: \"Håll kontakten minst %1 ms\" och \"Min tid "
                                          "(ms) mellan tangenter\" %2.\n%3")
                               .arg(proposal_.acceptMs)
                               .arg(proposal_.keyTime)
                               .arg(proposal_.reason));
}
