#include "log/ChartsModule.h"

#include "platform/ProgramModule.h"

// Defined only where the parts are linked in; the program file opens the module.
extern "C" const ChartsModule::Parts* PomiloChartsParts() __attribute__((weak));

const ChartsModule::Parts& ChartsModule::Get() {
    static const Parts* const parts =
        PomiloChartsParts != nullptr ? PomiloChartsParts()
                                     : static_cast<const Parts*>(ProgramModule::Open(
                                           QStringLiteral("pomilo_charts"), "PomiloChartsParts"));
    return *parts;
}
