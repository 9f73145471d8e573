#include "maker/DraftConversion.h"

#include "maker/GameDraft.h"
#include "maker/PictureConverter.h"
#include "maker/SoundDecoder.h"
#include "maker/SoundImport.h"
#include "maker/SoundShaper.h"
#include "platform/BackgroundJob.h"
#include "platform/Failure.h"
#include "platform/SoundModule.h"

DraftConversion::DraftConversion(const GameDraft& draft, QObject* parent) : QObject(parent) {
    QStringList pictures;
    std::vector<int> pictureIds;
    std::vector<std::pair<int, QString>> sounds;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        if (!picture.original.isEmpty() && picture.jpeg.isEmpty()) {
            pictureIds.push_back(picture.id);
            pictures.append(picture.original);
        }
        if (!picture.soundOriginal.isEmpty() && picture.wav.isEmpty()) {
            sounds.emplace_back(picture.id, picture.soundOriginal);
        }
    }
    total_ = static_cast<int>(pictures.size() + sounds.size());
    converter_ = std::make_unique<PictureConverter>(
        pictures, this, [this, pictureIds](PictureConverter::Result& result) {
            if (result.jpeg.isEmpty()) {
                problems_.append(result.problem);
            } else {
                jpegs_.push_back({pictureIds[result.index], result.jpeg});
            }
            Step(1);
        });
    if (sounds.empty()) {
        return;
    }
    BackgroundJob::Start(
        SoundImport::Pool(), this,
        [sounds](const std::stop_token& stop) {
            Sounds result;
            const std::shared_ptr<SoundDecoder> decoder = SoundModule::Get().decoder();
            SoundDecoder::Watch watch;
            watch.stop = stop;
            for (const auto& [id, file] : sounds) {
                if (stop.stop_requested()) {
                    break;
                }
                try {
                    const SoundDecoder::Pcm pcm = decoder->Decode(file, watch);
                    result.wavs.push_back(
                        {id, SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate)});
                } catch (const Failure& failure) {
                    result.problems.append(failure.Message());
                }
            }
            return result;
        },
        [this](Sounds& result) {
            wavs_ = std::move(result.wavs);
            problems_ += result.problems;
            Step(static_cast<int>(wavs_.size() + result.problems.size()));
        });
}

DraftConversion::~DraftConversion() = default;

void DraftConversion::Step(int count) {
    done_ += count;
    emit Progress(done_, total_);
    if (done_ == total_) {
        emit Finished();
    }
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
