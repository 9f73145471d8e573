#include "play/Scanner.h"

#include "settings/Adaptation.h"

#include <gtest/gtest.h>

namespace {

using Action = Scanner::Action;
using Mode = Scanner::Mode;
using Target = Scanner::Target;

const char* Name(Action action) {
    switch (action) {
        case Action::Nothing:
            return "nothing";
        case Action::MoveFrame:
            return "move";
        case Action::PlaySound:
            return "sound";
        case Action::ShowNext:
            return "next";
    }
    return "?";
}

TEST(Scanner, WhatAKeyDoesInEachModeWithTheFrameOnEitherPane) {
    struct Case {
        int scan;
        Target framed;
        bool soundKey;
        bool advanceKey;
        Action action;
    };
    const Case cases[] = {
        // Off: the sound key first, then the advance key, wherever a frame would be.
        {0, Target::Picture, true, true, Action::PlaySound},
        {0, Target::Arrow, false, true, Action::ShowNext},
        {0, Target::Arrow, true, false, Action::PlaySound},
        {0, Target::Picture, false, false, Action::Nothing},
        // Automatic: the advance key (every key with "-- Any key --", Space too)
        // chooses what is framed; a sound key of its own plays the picture's sound.
        {1, Target::Picture, false, true, Action::PlaySound},
        {1, Target::Arrow, false, true, Action::ShowNext},
        {1, Target::Arrow, true, true, Action::ShowNext},
        {1, Target::Arrow, true, false, Action::PlaySound},
        {1, Target::Picture, false, false, Action::Nothing},
        // Step: the sound key chooses what is framed, the advance key moves.
        {2, Target::Picture, true, false, Action::PlaySound},
        {2, Target::Arrow, true, false, Action::ShowNext},
        {2, Target::Arrow, true, true, Action::ShowNext},
        {2, Target::Picture, false, true, Action::MoveFrame},
        {2, Target::Arrow, false, true, Action::MoveFrame},
        {2, Target::Arrow, false, false, Action::Nothing},
    };
    for (const Case& c : cases) {
        Adaptation options;
        options.SetNumber(Adapt::Scan, c.scan);
        Scanner scanner(options);
        scanner.Restart();
        if (c.framed == Target::Arrow) {
            scanner.Move();
        }
        EXPECT_STREQ(Name(scanner.Key(c.soundKey, c.advanceKey)), Name(c.action))
            << "scan " << c.scan
            << (c.framed == Target::Arrow ? " on the arrow" : " on the picture") << " sound "
            << c.soundKey << " advance " << c.advanceKey;
    }
}

TEST(Scanner, AClickChoosesWhatIsFramedOnlyWhileScanningByItself) {
    struct Case {
        int scan;
        Target framed;
        Target clicked;
        Action action;
    };
    const Case cases[] = {
        {0, Target::Picture, Target::Arrow, Action::ShowNext},
        {0, Target::Arrow, Target::Picture, Action::PlaySound},
        {1, Target::Picture, Target::Arrow, Action::PlaySound},
        {1, Target::Arrow, Target::Picture, Action::ShowNext},
        {1, Target::Arrow, Target::Arrow, Action::ShowNext},
        {2, Target::Picture, Target::Arrow, Action::ShowNext},
        {2, Target::Arrow, Target::Picture, Action::PlaySound},
    };
    for (const Case& c : cases) {
        Adaptation options;
        options.SetNumber(Adapt::Scan, c.scan);
        Scanner scanner(options);
        if (c.framed == Target::Arrow) {
            scanner.Move();
        }
        EXPECT_STREQ(Name(scanner.Click(c.clicked)), Name(c.action)) << "scan " << c.scan;
    }
}

// Ticks of 100 ms until the frame moves; 0 when it has not moved after 200.
int TicksToMove(Scanner& scanner) {
    for (int n = 1; n <= 200; ++n) {
        if (scanner.Tick(100)) {
            return n;
        }
    }
    return 0;
}

TEST(Scanner, TheFrameMovesByItselfEveryScanMsOnlyWhenAutomatic) {
    struct Case {
        int scan;
        int scanMs;
        int ticks;
    };
    const Case cases[] = {
        {1, 2000, 20},    // the default
        {1, 500, 5},      // the least
        {1, 10000, 100},  // the most
        {1, 2050, 21},    // between two ticks: at the first after it
        {1, 499, 20},     // out of range: the default
        {2, 2000, 0},     // step: only the advance key moves it
        {0, 2000, 0},
    };
    for (const Case& c : cases) {
        Adaptation options;
        options.SetNumber(Adapt::Scan, c.scan);
        options.SetNumber(Adapt::ScanMs, c.scanMs);
        Scanner scanner(options);
        scanner.Restart();
        EXPECT_EQ(TicksToMove(scanner), c.ticks) << c.scan << " " << c.scanMs;
        if (c.ticks > 0) {
            EXPECT_EQ(scanner.Framed(), Target::Arrow);
            EXPECT_EQ(TicksToMove(scanner), c.ticks) << "back to the picture";
            EXPECT_EQ(scanner.Framed(), Target::Picture);
        }
    }
}

TEST(Scanner, AChoiceOrAStepPutsTheFrameBackAndStartsItsTimeAgain) {
    Adaptation options;
    options.SetNumber(Adapt::Scan, 1);
    options.SetNumber(Adapt::ScanMs, 1000);
    Scanner scanner(options);
    scanner.Restart();
    EXPECT_EQ(TicksToMove(scanner), 10);
    for (int n = 0; n < 7; ++n) {
        scanner.Tick(100);
    }
    // The arrow chosen 700 ms into its time: the frame is on the picture for a full
    // step again.
    scanner.Restart();
    EXPECT_EQ(scanner.Framed(), Target::Picture);
    EXPECT_EQ(TicksToMove(scanner), 10);
    for (int n = 0; n < 9; ++n) {
        scanner.Tick(100);
    }
    scanner.Move();
    EXPECT_EQ(scanner.Framed(), Target::Picture);
    EXPECT_EQ(TicksToMove(scanner), 10);
    // A step time changed while the window is open counts from the next tick.
    options.SetNumber(Adapt::ScanMs, 500);
    EXPECT_EQ(TicksToMove(scanner), 5);
}

}  // namespace
