#include "settings/SwitchPanel.h"

#include "platform/KeyDevices.h"
#include "platform/ShowModal.h"
#include "settings/Adaptation.h"
#include "settings/SwitchLearner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

SwitchPanel::SwitchPanel(Adaptation& options, QWidget* parent)
    : QWidget(parent),
      options_(options),
      accept_(new QSpinBox(this)),
      onePerPress_(new QCheckBox(QStringLiteral("Ett tryck ger en händelse"), this)),
      pad_(new QCheckBox(QStringLiteral("Spelkontroller och kontaktboxar av joystick-typ"), this)),
      switch_(new QLabel(this)),
      everyKeyboard_(new QLabel(QStringLiteral("Här kan Pomilo inte skilja tangentborden åt: "
                                               "tangenten gäller på alla tangentbord."),
                                this)),
      learn_(new QPushButton(QStringLiteral("Lär in kontakten..."), this)),
      forget_(new QPushButton(QStringLiteral("Glöm kontakten"), this)) {
    switch_->setObjectName(QStringLiteral("Switch"));
    everyKeyboard_->setObjectName(QStringLiteral("EveryKeyboard"));
    everyKeyboard_->setWordWrap(true);
    learn_->setObjectName(QStringLiteral("LearnSwitch"));
    forget_->setObjectName(QStringLiteral("ForgetSwitch"));
    learn_->setToolTip(
        QStringLiteral("Tryck en gång på barnets kontakt. Sedan styr bara den spelet; Esc och F2 "
                       "fungerar på alla tangentbord."));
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
    // As wide as their captions: the row of the learned switch is wider.
    column->addWidget(onePerPress_, 0, Qt::AlignLeft);
    column->addWidget(pad_, 0, Qt::AlignLeft);
    auto* learned = new QHBoxLayout;
    learned->addWidget(switch_, 1);
    learned->addWidget(learn_);
    learned->addWidget(forget_);
    column->addLayout(learned);
    column->addWidget(everyKeyboard_);
    column->addStretch();

    ShowOptions();
    connect(&options_, &Adaptation::Changed, this, &SwitchPanel::ShowOptions);
    connect(accept_, &QSpinBox::valueChanged, this,
            [this](int ms) { options_.SetNumber(Adapt::AcceptMs, ms); });
    connect(onePerPress_, &QCheckBox::toggled, this,
            [this](bool on) { options_.SetFlag(Adapt::OnePerPress, on); });
    connect(pad_, &QCheckBox::toggled, this, [this](bool on) { options_.SetFlag(Adapt::Pad, on); });
    connect(learn_, &QPushButton::clicked, this, &SwitchPanel::LearnSwitch);
    connect(forget_, &QPushButton::clicked, this,
            [this] { options_.SetText(Adapt::Switch, QString()); });
}

void SwitchPanel::LearnSwitch() {
    SwitchLearner learner(this);
    ShowModal(learner);
    if (learner.Learned().KindOf() != LearnedSwitch::Kind::None) {
        options_.SetText(Adapt::Switch, learner.Learned().Text());
    }
}

void SwitchPanel::ShowOptions() {
    accept_->setValue(options_.Number(Adapt::AcceptMs));
    onePerPress_->setChecked(options_.Flag(Adapt::OnePerPress));
    pad_->setChecked(options_.Flag(Adapt::Pad));
    const LearnedSwitch learned = LearnedSwitch::FromText(options_.Text(Adapt::Switch));
    const bool none = learned.KindOf() == LearnedSwitch::Kind::None;
    switch_->setText(none ? QStringLiteral("Ingen kontakt är inlärd.")
                          : QStringLiteral("Inlärd kontakt: %1").arg(learned.Caption()));
    forget_->setEnabled(!none);
    everyKeyboard_->setVisible(learned.KindOf() == LearnedSwitch::Kind::Key &&
                               !KeyDevices::TellApart());
}
