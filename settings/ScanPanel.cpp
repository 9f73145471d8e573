#include "settings/ScanPanel.h"

#include "platform/ShowModal.h"
#include "settings/Settings.h"
#include "settings/frmKontaktTest.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

ScanPanel::ScanPanel(Settings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral(" Bildval med kontakt "), parent), settings_(settings) {
    setObjectName(QStringLiteral("ScanPanel"));
    ComboBoxScan = new QComboBox(this);
    ComboBoxScan->setObjectName(QStringLiteral("ComboBoxScan"));
    ComboBoxScan->addItems(
        {QStringLiteral("Av"), QStringLiteral("Automatisk"), QStringLiteral("Steg för steg")});
    ComboBoxScan->setToolTip(
        QStringLiteral("Automatisk: en ram flyttas mellan bilden och pilen, och kontakten väljer "
                       "det som ramen står på. Steg för steg: tangenten för att byta bild flyttar "
                       "ramen, tangenten för ljud väljer."));
    SpinScanMs = new QSpinBox(this);
    SpinScanMs->setObjectName(QStringLiteral("SpinScanMs"));
    SpinScanMs->setRange(Adaptation::Least(Adapt::ScanMs), Adaptation::Most(Adapt::ScanMs));
    SpinScanMs->setSingleStep(100);
    SpinScanMs->setSuffix(QStringLiteral(" ms"));
    // A typed time counts once it is complete, not at each digit.
    SpinScanMs->setKeyboardTracking(false);
    ButtonTest = new QPushButton(QStringLiteral("Testa kontakten..."), this);
    ButtonTest->setObjectName(QStringLiteral("ButtonTest"));
    ButtonTest->setToolTip(
        QStringLiteral("Mät tio tryck och få förslag på hålltid och minsta tid "
                       "mellan tangenter"));

    auto* grid = new QGridLayout(this);
    auto* scanLabel = new QLabel(QStringLiteral("Skanning"), this);
    scanLabel->setBuddy(ComboBoxScan);
    auto* timeLabel = new QLabel(QStringLiteral("Flytta ramen efter"), this);
    timeLabel->setBuddy(SpinScanMs);
    grid->addWidget(scanLabel, 0, 0);
    grid->addWidget(ComboBoxScan, 0, 1);
    grid->addWidget(timeLabel, 1, 0);
    grid->addWidget(SpinScanMs, 1, 1);
    grid->addWidget(ButtonTest, 2, 0, 1, 2);

    Adaptation& options = settings_.Adapting();
    connect(ComboBoxScan, &QComboBox::currentIndexChanged, this,
            [&options](int index) { options.SetNumber(Adapt::Scan, index); });
    connect(SpinScanMs, &QSpinBox::valueChanged, this,
            [&options](int ms) { options.SetNumber(Adapt::ScanMs, ms); });
    connect(ButtonTest, &QPushButton::clicked, this, &ScanPanel::ButtonTestClick);
    connect(&options, &Adaptation::Changed, this, &ScanPanel::ShowOption);
    ShowOption(Adapt::Scan);
    ShowOption(Adapt::ScanMs);
}

void ScanPanel::ShowOption(Adapt option) {
    const Adaptation& options = settings_.Adapting();
    if (option == Adapt::Scan) {
        const QSignalBlocker blocker(ComboBoxScan);
        ComboBoxScan->setCurrentIndex(options.Number(Adapt::Scan));
        SpinScanMs->setEnabled(options.Number(Adapt::Scan) == 1);
    } else if (option == Adapt::ScanMs) {
        const QSignalBlocker blocker(SpinScanMs);
        SpinScanMs->setValue(options.Number(Adapt::ScanMs));
    }
}

void ScanPanel::ButtonTestClick() {
    TFormKontaktTest test(settings_);
    ShowModal(test);
}
