// Runs a damaged corpus (tools/make-damaged.py) through the program's picture and
// sound paths and fails when a file hangs them, crashes the process or takes more
// memory than the budget; an undamaged file ("ok-...") must load. The files run in
// a child process, one kind at a time, watched from here: a file that takes longer
// than the limit is ended with its process, and the run goes on in a new process
// from the file after the one that failed, so one run names every fault.
//
// Usage: pomilo_damaged_corpus CORPUS_FOLDER [--limit SECONDS] [--budget MB] [--verbose]

#include "CorpusRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    bool ended = false;
    long long micros = 0;
    long growthKb = 0;
    long peakKb = 0;
    std::string outcome;
    std::string fault;
};

struct Options {
    std::string folder;
    int limitSeconds = 30;
    long budgetMb = 600;
    bool verbose = false;  // a line for every file
};

bool IsControl(const std::string& path) {
    return std::filesystem::path(path).filename().string().rfind("ok-", 0) == 0;
}

// The files of one kind, the undamaged ones first: nothing damaged has run before
// them in their process.
std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return std::make_pair(!IsControl(a), a) < std::make_pair(!IsControl(b), b);
    });
    return files;
}

void PrintTail(const std::string& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const size_t from = lines.size() > 60 ? lines.size() - 60 : 0;
    std::printf("---- last lines of %s\n", log.c_str());
    for (size_t i = from; i < lines.size(); ++i) {
        std::printf("%s\n", lines[i].c_str());
    }
    std::printf("----\n");
}

std::string StatusText(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("crashed with signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
}

// Runs `files` in child processes, restarting after every fault, and fills
// `results`. Faults that belong to no file go to `faults`.
void Watch(CorpusRun::Kind kind, const std::string& name, const std::vector<std::string>& files,
           const Options& options, std::vector<Result>& results, std::vector<std::string>& faults) {
    const auto limit = std::chrono::seconds(options.limitSeconds);
    size_t next = 0;
    for (int child = 0; next < files.size(); ++child) {
        const std::string log = options.folder + "/" + name + "-" + std::to_string(child) + ".log";
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            std::perror("pipe");
            std::exit(2);
        }
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            CorpusRun::Run(kind, files, next, pipeFds[1]);
        }
        close(pipeFds[1]);
        long open = -1;  // the file begun and not ended
        long lastEnded = -1;
        bool hung = false;
        std::string buffer;
        auto deadline = Clock::now() + limit;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wanted{pipeFds[0], POLLIN, 0};
            const int ready =
                poll(&wanted, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready == 0) {
                hung = true;
                kill(pid, SIGKILL);
                break;
            }
            char chunk[4096];
            const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
            if (got <= 0) {
                break;  // the child has ended
            }
            buffer.append(chunk, static_cast<size_t>(got));
            for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
                std::istringstream line(buffer.substr(0, end));
                buffer.erase(0, end + 1);
                std::string word;
                long index = -1;
                line >> word >> index;
                if (word == "begin") {
                    open = index;
                } else if (word == "end") {
                    Result& result = results[static_cast<size_t>(index)];
                    line >> result.micros >> result.growthKb >> result.peakKb >> std::ws;
                    std::getline(line, result.outcome);
                    result.ended = true;
                    open = -1;
                    lastEnded = index;
                }
                deadline = Clock::now() + limit;
            }
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string after =
            lastEnded >= 0 ? " after " + files[static_cast<size_t>(lastEnded)] : " at its start";
        if (hung) {
            const std::string text =
                "hung for more than " + std::to_string(options.limitSeconds) + " s";
            if (open >= 0) {
                results[static_cast<size_t>(open)].fault = text;
            } else {
                faults.push_back(name + ": the process " + text + after);
            }
        } else if (open >= 0) {
            results[static_cast<size_t>(open)].fault = StatusText(status);
        } else if (status != 0) {
            faults.push_back(name + ": the process " + StatusText(status) + after);
        }
        if (hung || open >= 0 || status != 0) {
            PrintTail(log);
        }
        if (open >= 0) {
            next = static_cast<size_t>(open) + 1;
        } else if (lastEnded >= 0 && static_cast<size_t>(lastEnded) + 1 < files.size() &&
                   lastEnded + 1 > static_cast<long>(next)) {
            next = static_cast<size_t>(lastEnded) + 1;  // it died between files
        } else {
            break;  // all ended, or the process cannot even start
        }
    }
}

bool Loaded(const std::string& outcome) {
    return outcome == "loaded" || outcome == "direct" || outcome == "decoded";
}

double Mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

// Prints what one kind did and returns whether it passed.
bool Report(const std::string& name, const std::vector<std::string>& files,
            std::vector<Result>& results, const Options& options) {
    long tried = 0;
    long long totalMicros = 0;
    std::vector<std::pair<std::string, long>> outcomes;
    size_t worstPeak = 0;
    size_t worstTime = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        Result& result = results[i];
        if (!result.ended) {
            if (result.fault.empty()) {
                result.fault = "never ran";
            }
            continue;
        }
        ++tried;
        totalMicros += result.micros;
        if (result.growthKb > options.budgetMb * 1024) {
            result.fault = "memory peak of " + std::to_string(result.growthKb / 1024) +
                           " MB over the budget of " + std::to_string(options.budgetMb) + " MB";
        }
        if (IsControl(files[i]) && !Loaded(result.outcome)) {
            result.fault = "an undamaged file did not load: " + result.outcome;
        }
        const std::string outcome = result.outcome.substr(0, result.outcome.find(':'));
        auto counted = std::find_if(outcomes.begin(), outcomes.end(),
                                    [&](const auto& o) { return o.first == outcome; });
        if (counted == outcomes.end()) {
            outcomes.emplace_back(outcome, 1);
        } else {
            ++counted->second;
        }
        if (result.growthKb > results[worstPeak].growthKb || !results[worstPeak].ended) {
            worstPeak = i;
        }
        if (result.micros > results[worstTime].micros || !results[worstTime].ended) {
            worstTime = i;
        }
    }
    long faults = 0;
    for (size_t i = 0; options.verbose && i < files.size(); ++i) {
        std::printf("%8.1f ms %7.1f MB  %s: %s\n", static_cast<double>(results[i].micros) / 1000.0,
                    Mb(results[i].growthKb), files[i].c_str(), results[i].outcome.c_str());
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (!results[i].fault.empty()) {
            ++faults;
            std::printf("FAULT %s: %s\n", files[i].c_str(), results[i].fault.c_str());
        }
    }
    std::printf("%s: %ld of %zu tried;", name.c_str(), tried, files.size());
    for (const auto& [outcome, count] : outcomes) {
        std::printf(" %ld %s,", count, outcome.c_str());
    }
    std::printf(" %ld faults\n", faults);
    if (tried > 0) {
        const Result& peak = results[worstPeak];
        const Result& time = results[worstTime];
        std::printf("  worst memory peak: %.1f MB over the %.1f MB held before (%s)\n",
                    Mb(peak.growthKb), Mb(peak.peakKb - peak.growthKb), files[worstPeak].c_str());
        std::printf("  worst time: %.1f ms (%s)\n", static_cast<double>(time.micros) / 1000.0,
                    files[worstTime].c_str());
        std::printf("  mean time per file: %.1f ms\n",
                    static_cast<double>(totalMicros) / 1000.0 / static_cast<double>(tried));
    }
    return faults == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limit" && i + 1 < argc) {
            options.limitSeconds = std::atoi(argv[++i]);
        } else if (arg == "--budget" && i + 1 < argc) {
            options.budgetMb = std::atol(argv[++i]);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (options.folder.empty() && arg.rfind("--", 0) != 0) {
            options.folder = arg;
        } else {
            options.folder.clear();
            break;
        }
    }
    if (options.folder.empty()) {
        std::fprintf(stderr,
                     "usage: %s CORPUS_FOLDER [--limit SECONDS] [--budget MB] [--verbose]\n"
                     "CORPUS_FOLDER holds pictures/ and sounds/ (tools/make-damaged.py)\n",
                     argv[0]);
        return 2;
    }
    // A pipe whose reader has gone must not end the watcher.
    signal(SIGPIPE, SIG_IGN);
    bool passed = true;
    std::vector<std::string> faults;
    for (const auto& [kind, name] : {std::pair(CorpusRun::Kind::Pictures, "pictures"),
                                     std::pair(CorpusRun::Kind::Sounds, "sounds")}) {
        const std::vector<std::string> files = FilesOf(options.folder + "/" + name);
        std::vector<Result> results(files.size());
        Watch(kind, name, files, options, results, faults);
        passed = Report(name, files, results, options) && passed;
    }
    for (const std::string& fault : faults) {
        std::printf("FAULT %s\n", fault.c_str());
    }
    return passed && faults.empty() ? 0 : 1;
}
