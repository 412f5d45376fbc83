#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace lumiva::test {

// Root ignores file permissions, and the tests run as root in CI: the part of a test that permissions
// decide runs in a child process that has dropped to "nobody". A test that cannot drop fails; it never
// passes without having checked. A user other than root is already bound by permissions and runs as is.

/// Gives `path` to "nobody", so that the dropped child may write it; as any other user, nothing to do.
inline void handOver(const std::filesystem::path& path)
{
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to run as";
    ASSERT_EQ(::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << path;
}

namespace detail {
inline bool dropRoot()
{
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0 || ::geteuid() == 0)
        return false;
    // Lets the sanitizers still read /proc/self, which a changed user otherwise loses.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}
}  // namespace detail

/// Runs `part` in a child process without root's powers and returns the text it gave; nothing when the
/// child could not drop them or did not end normally.
inline std::optional<std::string> asNobody(const std::function<std::string()>& part)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipe[0]);
        if (!detail::dropRoot()) ::_exit(2);
        const std::string text = part();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe[1], text.data() + done, text.size() - done);
            if (n <= 0) ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace lumiva::test
