#include "app/frmOm.h"

#include "app/PictureButton.h"
#include "app/SetUpForm.h"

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

TFormOm::TFormOm(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    SetUpForm(*this, QStringLiteral("Om..."), QSize(224, 248));
    MakeLabel(this, QStringLiteral("Label1"), {72, 16}, QStringLiteral("Pomilo"), true, 19);
    MakeLabel(this, QStringLiteral("Label3"), {64, 48}, QStringLiteral("Version:"), false);
    MakeLabel(this, QStringLiteral("Label2"), {112, 48}, QStringLiteral("2010-12"), true);
    MakeLabel(this, QStringLiteral("Label5"), {80, 88}, QStringLiteral("Designed by "), false);
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(48, 104, 137, 33);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png")));
    MakeLabel(this, QStringLiteral("Label4"), {40, 152}, QString::fromUtf8(POMILO_WEB_ADDRESS),
              true);
    auto* BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Ok"),
                                      QStringLiteral("tick"), this);
    BitBtn1->setGeometry(72, 192, 75, 25);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

TFormOm::~TFormOm() {
    if (FormOm == this) {
        FormOm = nullptr;
    }
}
