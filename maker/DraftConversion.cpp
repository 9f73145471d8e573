#include "maker/DraftConversion.h"

#include "maker/GameDraft.h"
#include "maker/PictureConverter.h"
#include "maker/QtSoundDecoder.h"
#include "maker/SoundShaper.h"
#include "platform/Failure.h"

#include <QtConcurrent>

namespace {

constexpr int kPollMs = 50;

}  // namespace

DraftConversion::DraftConversion(const GameDraft& draft, QObject* parent) : QObject(parent) {
    QStringList pictures;
    std::vector<std::pair<int, QString>> sounds;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        if (!picture.original.isEmpty() && picture.jpeg.isEmpty()) {
            pictureIds_.push_back(picture.id);
            pictures.append(picture.original);
        }
        if (!picture.soundOriginal.isEmpty() && picture.wav.isEmpty()) {
            sounds.emplace_back(picture.id, picture.soundOriginal);
        }
    }
    total_ = static_cast<int>(pictures.size() + sounds.size());
    converter_ = std::make_unique<PictureConverter>(pictures);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &DraftConversion::TakePictures);
    if (!pictures.isEmpty()) {
        poll_.start();
    }
    connect(&sounds_, &QFutureWatcherBase::finished, this, [this] {
        Sounds result = sounds_.result();
        wavs_ = std::move(result.wavs);
        problems_ += result.problems;
        Step(static_cast<int>(wavs_.size() + result.problems.size()));
    });
    sounds_.setFuture(QtConcurrent::run([sounds] {
        Sounds result;
        QtSoundDecoder decoder;
        for (const auto& [id, file] : sounds) {
            try {
                const SoundDecoder::Pcm pcm = decoder.Decode(file, SoundDecoder::Watch());
                result.wavs.push_back(
                    {id, SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate)});
            } catch (const Failure& failure) {
                result.problems.append(failure.Message());
            }
        }
        return result;
    }));
}

DraftConversion::~DraftConversion() = default;

void DraftConversion::TakePictures() {
    const std::vector<PictureConverter::Result> ready = converter_->TakeReady();
    for (const PictureConverter::Result& result : ready) {
        if (result.jpeg.isEmpty()) {
            problems_.append(result.problem);
        } else {
            jpegs_.push_back({pictureIds_[result.index], result.jpeg});
        }
    }
    if (!ready.empty()) {
        Step(static_cast<int>(ready.size()));
    }
}

void DraftConversion::Step(int count) {
    done_ += count;
    emit Progress(done_, total_);
    if (done_ < total_) {
        return;
    }
    poll_.stop();
    emit Finished();
}

QStringList DraftConversion::Apply(GameDraft& draft) const {
    for (const Converted& picture : jpegs_) {
        draft.Converted(picture.id, picture.bytes);
    }
    for (const Converted& sound : wavs_) {
        draft.ConvertedSound(sound.id, sound.bytes);
    }
    return problems_;
}
