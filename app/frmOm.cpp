#include "app/frmOm.h"

#include "app/frmManual.h"
#include "platform/PictureButton.h"
#include "platform/SetUpForm.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

TFormOm* FormOm = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, QPoint place, const QString& caption,
                  bool bold, int pixelSize = 0) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    label->setFont(font);
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

TFormOm::TFormOm(QWidget* owner) : QWidget(owner, Qt::Dialog), link_(ManualLink::OfProgram()) {
    SetUpForm(*this, QStringLiteral("Om..."), QSize(224, 248));
    MakeLabel(this, QStringLiteral("Label1"), {72, 16}, QStringLiteral("Pomilo"), true, 19);
    MakeLabel(this, QStringLiteral("Label3"), {64, 48}, QStringLiteral("Version:"), false);
    MakeLabel(this, QStringLiteral("Label2"), {112, 48}, QStringLiteral("2010-12"), true);
    MakeLabel(this, QStringLiteral("Label5"), {80, 88}, QStringLiteral("Designed by "), false);
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(48, 104, 137, 33);
    Image1->setScaledContents(true);
    // The logo drawn for the screen: its "@2x" pixels where there are two to a point.
    Image1->setPixmap(
        QIcon(QStringLiteral(":/assets/logo.png")).pixmap(Image1->size(), devicePixelRatioF()));
    // The web address, or the installed manual: a link that the browser opens, reached
    // by a click or by Tab and Enter.
    Label4 = MakeLabel(this, QStringLiteral("Label4"), {40, 152}, link_.Html(), true);
    Label4->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label4->installEventFilter(this);
    connect(Label4, &QLabel::linkActivated, this, [this] { TFormManual::Open(link_, this); });
    auto* BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Ok"),
                                      QStringLiteral("tick"), this);
    BitBtn1->setGeometry(72, 192, 75, 25);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

bool TFormOm::eventFilter(QObject* watched, QEvent* event) {
    // The label itself takes Enter only once a second Tab has moved on to the link
    // inside it.
    if (watched == Label4 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TFormManual::Open(link_, this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TFormOm::~TFormOm() {
    if (FormOm == this) {
        FormOm = nullptr;
    }
}
