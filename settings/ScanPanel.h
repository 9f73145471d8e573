#pragma once

#include "settings/Adaptation.h"

#include <QGroupBox>

class QComboBox;
class QPushButton;
class QSpinBox;
class Settings;

// The controls of scanning in the picture choice and the press test, bound to the
// adaptation options: the scanning ("Av", "Automatisk", "Steg för steg": Scan 0,
// 1, 2), the automatic step's time (ScanMs, only while scanning by itself) and
// "Testa kontakten...", which opens the press test.
class ScanPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit ScanPanel(Settings& settings, QWidget* parent = nullptr);

    void ButtonTestClick();

private:
    void ShowOption(Adapt option);

    Settings& settings_;
    QComboBox* ComboBoxScan;
    QSpinBox* SpinScanMs;
    QPushButton* ButtonTest;
};
