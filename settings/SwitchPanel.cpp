#include "settings/SwitchPanel.h"

#include "settings/Adaptation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

SwitchPanel::SwitchPanel(Adaptation& options, QWidget* parent)
    : QWidget(parent),
      options_(options),
      accept_(new QSpinBox(this)),
      onePerPress_(new QCheckBox(QStringLiteral("Ett tryck ger en händelse"), this)),
      pad_(new QCheckBox(QStringLiteral("Spelkontroller och kontaktboxar av joystick-typ"), this)) {
    accept_->setObjectName(QStringLiteral("AcceptMs"));
    onePerPress_->setObjectName(QStringLiteral("OnePerPress"));
    pad_->setObjectName(QStringLiteral("Pad"));
    accept_->setRange(Adaptation::Least(Adapt::AcceptMs), Adaptation::Most(Adapt::AcceptMs));
    accept_->setSingleStep(50);
    accept_->setSpecialValueText(QStringLiteral("0 (av)"));
    accept_->setToolTip(QStringLiteral(
        "Ett tryck räknas först när kontakten har hållits så länge; kortare tryck tas inte emot."));
    onePerPress_->setToolTip(
        QStringLiteral("En nedhållen tangent eller knapp gör en sak tills den släpps."));
    pad_->setToolTip(QStringLiteral("Knapp 1 (A) byter bild, knapp 2 (B) spelar ljudet."));

    auto* before = new QLabel(QStringLiteral("Håll kontakten minst"), this);
    before->setBuddy(accept_);
    auto* row = new QHBoxLayout;
    row->addWidget(before);
    row->addWidget(accept_);
    row->addWidget(new QLabel(QStringLiteral("ms"), this));
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(onePerPress_);
    column->addWidget(pad_);
    column->addStretch();

    ShowOptions();
    connect(&options_, &Adaptation::Changed, this, &SwitchPanel::ShowOptions);
    connect(accept_, &QSpinBox::valueChanged, this,
            [this](int ms) { options_.SetNumber(Adapt::AcceptMs, ms); });
    connect(onePerPress_, &QCheckBox::toggled, this,
            [this](bool on) { options_.SetFlag(Adapt::OnePerPress, on); });
    connect(pad_, &QCheckBox::toggled, this, [this](bool on) { options_.SetFlag(Adapt::Pad, on); });
}

void SwitchPanel::ShowOptions() {
    accept_->setValue(options_.Number(Adapt::AcceptMs));
    onePerPress_->setChecked(options_.Flag(Adapt::OnePerPress));
    pad_->setChecked(options_.Flag(Adapt::Pad));
}
