#pragma once

#include <QString>

// Which of the maker's controls can be used, from what its window is doing, and
// what the line over the sound's buttons says.
class MakerControls {
public:
    struct State {
        int chosen = -1;          // the place of the chosen picture; -1 for none
        int pictures = 0;         // in the strip
        bool sound = false;       // the chosen picture has a sound
        bool microphone = true;   // there is a microphone to record with
        bool recording = false;   // a recording runs
        bool reading = false;     // a sound file is being read
        bool adding = false;      // pictures are still being added
        bool converting = false;  // the save's conversions run
        bool undo = false;        // there is a change to take back
    };

    struct Enabled {
        bool pictureName = false;  // "Bildens namn"
        bool left = false;         // "< Flytta"
        bool right = false;        // "Flytta >"
        bool remove = false;       // "Ta bort bild"
        bool record = false;       // "Spela in", "Stoppa" while a recording runs
        bool soundFile = false;    // "Välj ljudfil...", which stops a reading ("Avbryt")
        bool listen = false;       // "Lyssna"
        bool removeSound = false;  // "Ta bort ljud"
        bool add = false;          // "Lägg till bilder..."
        bool tryOut = false;       // "Provspela"
        bool save = false;         // "Spara"
        bool undo = false;         // "Ångra"

        bool operator==(const Enabled&) const = default;
    };

    static Enabled Of(const State& state);

    // The line over the sound's buttons; `reading` names the sound file being read.
    static QString SoundLine(const State& state, const QString& reading);
};
