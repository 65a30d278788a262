/*
 * Runs test code in a forked child, optionally as another user, and collects the text it writes
 * back through a pipe. The child ends with _exit right after writing, so none of the parent's
 * destructors or exit handlers run in it. The parent reads until end of file, then reaps the child
 * and treats any abnormal end as no answer.
 */
#include "support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tessalin::testing {

std::optional<OtherUser> otherUser() {
    // Only root may change user, so any other run has no other user to offer.
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    const passwd* nobody = ::getpwnam("nobody");
    // A missing nobody entry, or one mapped to root, would not be a different ordinary user.
    if (nobody == nullptr || nobody->pw_uid == 0) {
        return std::nullopt;
    }
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

std::optional<std::string> answerFromChild(const std::function<std::string()>& body, std::optional<OtherUser> user,
                                           unsigned seconds) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        std::string answer;
        // Groups are dropped and the group id is set before the user id, because once the user id
        // is changed the process can no longer change its groups.
        if (user && (::setgroups(0, nullptr) != 0 || ::setresgid(user->gid, user->gid, user->gid) != 0 ||
                     ::setresuid(user->uid, user->uid, user->uid) != 0)) {
            answer = "could not switch to the other user";
        } else {
            try {
                answer = body();
            } catch (...) {
                answer = "the child threw";
            }
        }
        std::string_view rest = answer;
        while (!rest.empty()) {
            const ssize_t written = ::write(channel[1], rest.data(), rest.size());
            if (written <= 0) {
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        // An interrupted read is retried; any other error, or end of file, ends the answer.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal, including the alarm, or a nonzero exit gives nullopt even when part of an
    // answer was already read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace tessalin::testing
