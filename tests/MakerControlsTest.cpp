#include "maker/MakerControls.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using State = MakerControls::State;

// The controls that can be used, by short names in the window's order.
std::string Usable(const MakerControls::Enabled& enabled) {
    const std::pair<bool, const char*> controls[] = {
        {enabled.pictureName, "name"}, {enabled.left, "left"},
        {enabled.right, "right"},      {enabled.remove, "remove"},
        {enabled.record, "record"},    {enabled.soundFile, "file"},
        {enabled.listen, "listen"},    {enabled.removeSound, "unsound"},
        {enabled.add, "add"},          {enabled.tryOut, "try"},
        {enabled.save, "save"},        {enabled.undo, "undo"},
    };
    QStringList names;
    for (const auto& [on, name] : controls) {
        if (on) {
            names.append(name);
        }
    }
    return names.join(' ').toStdString();
}

State Chosen(int chosen, int pictures, bool sound = false) {
    State state;
    state.chosen = chosen;
    state.pictures = pictures;
    state.sound = sound;
    return state;
}

TEST(MakerControlsTest, WhatCanBeUsedFollowsWhatTheWindowDoes) {
    State none = Chosen(-1, 0);
    State middle = Chosen(1, 3, true);
    middle.undo = true;
    State firstWithoutMicrophone = Chosen(0, 3);
    firstWithoutMicrophone.microphone = false;
    State recording = Chosen(1, 2);
    recording.recording = true;
    recording.undo = true;
    State reading = Chosen(1, 2, true);
    reading.reading = true;
    State adding = Chosen(0, 1);
    adding.adding = true;
    State converting = Chosen(0, 1, true);
    converting.converting = true;
    converting.undo = true;
    const struct {
        const char* what;
        State state;
        const char* usable;
    } cases[] = {
        {"a new game", none, "add save"},
        {"a picture with a sound between two", middle,
         "name left right remove record file listen unsound add try save undo"},
        {"the first picture, no microphone", firstWithoutMicrophone,
         "name right remove file add try save"},
        {"a recording", recording, "record"},
        {"a sound file being read", reading, "name left remove file listen unsound add try save"},
        {"pictures being added", adding, "name remove record file add save"},
        {"the save's conversions", converting, "name remove record file listen unsound add"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Usable(MakerControls::Of(c.state)), c.usable) << c.what;
    }
}

TEST(MakerControlsTest, TheSoundLineSaysWhatTheSoundPanelDoes) {
    State recording = Chosen(0, 1);
    recording.recording = true;
    recording.reading = true;
    State reading = Chosen(0, 1, true);
    reading.reading = true;
    const struct {
        State state;
        const char* line;
    } cases[] = {
        {recording, "Spelar in... tryck på \"Stoppa\" när du är klar."},
        {reading, "Läser voff.wav ..."},
        {Chosen(-1, 2), ""},
        {Chosen(1, 2, true), "Bilden har ett ljud."},
        {Chosen(1, 2), "Bilden har inget ljud."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakerControls::SoundLine(c.state, "voff.wav").toStdString(), c.line);
    }
}

}  // namespace
