#pragma once

#include <QStringList>
#include <QWidget>

class Adaptation;
class QCheckBox;
class QComboBox;

// The session log's options, bound to the adaptation model: "Spara en logg över
// spelandet" (Log) and "Spelare" (Player), the child's name or initials, chosen
// from the names already logged or typed new, kept exactly as typed.
class LogPanel : public QWidget {
    Q_OBJECT

public:
    // `players` are the names that the log holds already.
    LogPanel(Adaptation& adaptation, const QStringList& players, QWidget* parent = nullptr);

    void SetPlayers(const QStringList& players);

private:
    void Show();

    Adaptation& adaptation_;
    QCheckBox* CheckBoxLog;
    QComboBox* ComboBoxPlayer;
};
