#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

// The probe of the start-up benchmark (bench/catalogue_startup.sh), made first in
// main(). With the environment variable POMILO_STARTUP_BENCH set, the program
// prints "startup-ms N" to standard error, N the milliseconds from the start of
// main() to the end of the start window's first paint, and ends there; the value
// "no-catalogues" starts it without the Swedish catalogues, for the baseline. Only
// the benchmark sets it; without it the probe does nothing.
class StartUpProbe : public QObject {
    Q_OBJECT

public:
    StartUpProbe();

    // Whether the Swedish catalogues are to be loaded: always, unless the benchmark
    // asks for its baseline.
    bool WithCatalogues() const;
    // Watches the application's events for the first paint, when the benchmark asks.
    void Watch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer sinceMain_;
    QByteArray mode_;
    bool painted_ = false;
};
