/*
 * Forks a child that drops root, runs the body and sends its bytes through a pipe; the parent
 * reads them and then checks the exit status.
 */
#include "AsOtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<QByteArray> AsOtherUser::Run(const std::function<QByteArray()>& body) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const gid_t nobody = 65534;
        // The user is changed last, because after that the process may no longer change its
        // groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(3);
        }
        const QByteArray answer = body();
        _exit(write(channel[1], answer.constData(), answer.size()) == answer.size() ? 0 : 4);
    }
    // While the parent held this end open, read() would never report the end.
    close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, got);
    }
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return answer;
}
