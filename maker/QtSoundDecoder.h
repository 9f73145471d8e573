#pragma once

#include "maker/SoundDecoder.h"

// Decodes sound files with Qt Multimedia's decoder (GStreamer on Linux): WAV, MP3,
// OGG, FLAC, M4A/AAC as far as the installed plugins go, handed over in one channel
// at 44,100 samples a second (GStreamer mixes and resamples). Runs an event loop of its
// own until the file is decoded, so it belongs on a thread that may wait (a worker
// or the command line), never the window thread. The samples are gathered in one
// buffer that grows by doubling (reserved whole when the file tells its length), so
// decoding takes time in proportion to the sound's length.
class QtSoundDecoder : public SoundDecoder {
public:
    Pcm Decode(const QString& path, const Watch& watch) override;
};
