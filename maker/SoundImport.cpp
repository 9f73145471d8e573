#include "maker/SoundImport.h"

#include "maker/SoundShaper.h"
#include "platform/BackgroundJob.h"
#include "platform/Failure.h"
#include "platform/ThreadCount.h"

#include <QThreadPool>

QThreadPool& SoundImport::Pool() {
    static QThreadPool& pool = ThreadCount::NewPool(ThreadCount::Work::Sound);
    return pool;
}

SoundImport::SoundImport(std::shared_ptr<SoundDecoder> decoder, const QString& path,
                         QObject* parent)
    : QObject(parent), path_(path) {
    job_ = BackgroundJob::Start(
        Pool(), this,
        [this, decoder = std::move(decoder), path](const BackgroundJob::Context& job) {
            SoundDecoder::Watch watch;
            watch.stop = job.Stop();
            watch.progress = [this, &job](double part) {
                job.PostLatest([this, part] { emit Progressed(part); });
            };
            QByteArray wav;
            QString problem;
            try {
                const SoundDecoder::Pcm pcm = decoder->Decode(path, watch);
                if (!job.Stopped()) {
                    wav = SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate);
                }
            } catch (const Failure& failure) {
                problem = failure.Message();
            } catch (const std::bad_alloc&) {
                problem = QStringLiteral("Ljudet \"%1\" kunde inte läsas (minnet räckte inte).")
                              .arg(path);
            }
            job.Post([this, wav, problem] { emit Done(wav, problem); });
        });
}

SoundImport::~SoundImport() {
    Stop();
}

void SoundImport::Stop() {
    if (job_) {
        job_->Stop();
    }
}
