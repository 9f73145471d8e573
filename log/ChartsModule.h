#pragma once

class LogChartsView;
class QWidget;

// The log's charts, made by the program module "pomilo_charts" (see
// ProgramModule): Qt Charts brings OpenGL's libraries with it, which the program
// starts without. A program that links the charts' parts in (the tests) uses those.
class ChartsModule {
public:
    // What the module makes.
    struct Parts {
        // The charts, a child of `parent`.
        LogChartsView* (*charts)(QWidget* parent);
    };

    // The parts, the module opened on the first call. A module that cannot be
    // opened ends the program with the reason.
    static const Parts& Get();
};

// The entry point of the charts module, and of a program that links its parts in.
extern "C" const ChartsModule::Parts* PomiloChartsParts();
