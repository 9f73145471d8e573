// The entry point of the charts module: the log's charts over Qt Charts.

#include "log/ChartsModule.h"
#include "log/LogCharts.h"

extern "C" Q_DECL_EXPORT const ChartsModule::Parts* PomiloChartsParts() {
    static const ChartsModule::Parts parts{
        [](QWidget* parent) -> LogChartsView* { return new LogCharts(parent); },
    };
    return &parts;
}
