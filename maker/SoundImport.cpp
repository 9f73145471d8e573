#include "maker/SoundImport.h"

#include "maker/SoundShaper.h"
#include "platform/Failure.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

struct Result {
    QByteArray wav;
    QString problem;
};

constexpr int kProgressSteps = 1000;

}  // namespace

QThreadPool& SoundImport::Pool() {
    // Two threads: a stopped import may still be winding down when the next starts.
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(2);
        return threads;
    }();
    return *pool;
}

SoundImport::SoundImport(std::shared_ptr<SoundDecoder> decoder, const QString& path,
                         QObject* parent)
    : QObject(parent), path_(path) {
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int value) {
        if (!stop_.stop_requested()) {
            emit Progressed(double(value) / kProgressSteps);
        }
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (!stop_.stop_requested() && watcher->future().resultCount() > 0) {
            const Result result = watcher->result();
            emit Done(result.wav, result.problem);
        }
    });
    watcher->setFuture(QtConcurrent::run(&Pool(), [decoder = std::move(decoder), path,
                                                   stop = stop_.get_token()](
                                                      QPromise<Result>& promise) {
        promise.setProgressRange(0, kProgressSteps);
        SoundDecoder::Watch watch;
        watch.stop = stop;
        watch.progress = [&promise](double part) {
            promise.setProgressValue(static_cast<int>(part * kProgressSteps));
        };
        Result result;
        try {
            const SoundDecoder::Pcm pcm = decoder->Decode(path, watch);
            if (!stop.stop_requested()) {
                result.wav = SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate);
            }
        } catch (const Failure& failure) {
            result.problem = failure.Message();
        } catch (const std::bad_alloc&) {
            result.problem =
                QStringLiteral("Ljudet \"%1\" kunde inte läsas (minnet räckte inte).").arg(path);
        }
        promise.addResult(result);
    }));
}

SoundImport::~SoundImport() {
    Stop();
}

void SoundImport::Stop() {
    stop_.request_stop();
}
