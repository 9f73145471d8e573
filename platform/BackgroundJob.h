#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>

class QThreadPool;

// Work on a thread of one of the program's pools (ThreadCount) whose news and
// result reach the thread of its owner, a QObject, by queued calls: the owner never
// waits for the work, and nothing polls it. The job is a child of its owner: it
// goes by itself once the work has ended and its last call has run, or with its
// owner. Once it is stopped or gone, the work hears so from its stop token and no
// call of it reaches the owner any more.
class BackgroundJob : public QObject {
    Q_OBJECT

public:
    // What the work sees of its job, on the work's thread.
    class Context {
    public:
        const std::stop_token& Stop() const { return stop_; }
        bool Stopped() const { return stop_.stop_requested(); }
        // Runs `call` on the owner's thread after the calls posted before it, unless
        // the job is stopped or gone by then. Returns at once.
        void Post(std::function<void()> call) const;
        // The same for news that newer news makes old, as progress: at most one such
        // call waits for the owner's thread, and a newer one takes its place (and
        // so may run before a call posted after the one it replaced).
        void PostLatest(std::function<void()> call) const;

    private:
        friend class BackgroundJob;
        struct Shared;
        explicit Context(std::shared_ptr<Shared> shared);

        std::shared_ptr<Shared> shared_;
        std::stop_token stop_;
    };

    using Work = std::function<void(const Context& job)>;

    // Starts `work` on `pool`; it posts what the owner should hear.
    static BackgroundJob* Start(QThreadPool& pool, QObject* owner, Work work);

    // Starts `work` on `pool` and hands its result to `done` on the owner's thread.
    template <typename Compute, typename Done>
    static BackgroundJob* Start(QThreadPool& pool, QObject* owner, Compute work, Done done) {
        using Result = std::invoke_result_t<Compute&, const std::stop_token&>;
        return Start(pool, owner, [work, done](const Context& job) mutable {
            auto result = std::make_shared<Result>(work(job.Stop()));
            job.Post([done, result]() mutable { done(*result); });
        });
    }

    ~BackgroundJob() override;

    // No call of the job reaches its owner any more, and the work is told to stop.
    void Stop();

private:
    explicit BackgroundJob(QObject* owner);

    std::shared_ptr<Context::Shared> shared_;
};
