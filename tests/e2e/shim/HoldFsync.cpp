// A disk that is slow, or hung, on demand, for the end-to-end tests: preloaded into Lumiva, it holds every
// fsync() of the program's hidden temporaries for as long as the file named by LUMIVA_E2E_HOLD_FSYNC
// exists, and first makes the file named by LUMIVA_E2E_FSYNC_HELD, so that the test knows a write is
// held. Every other fsync() goes straight to the system's.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isTemporary(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    target[length] = '\0';
    const char* base = std::strrchr(target, '/');
    return base && std::strncmp(base + 1, ".lumiva-", 8) == 0;
}

}  // namespace

extern "C" int fsync(int fd)
{
    const auto system = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    const char* hold = std::getenv("LUMIVA_E2E_HOLD_FSYNC");
    if (hold && isTemporary(fd) && ::access(hold, F_OK) == 0) {
        if (const char* held = std::getenv("LUMIVA_E2E_FSYNC_HELD")) {
            const int mark = ::open(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (mark >= 0) ::close(mark);
        }
        while (::access(hold, F_OK) == 0) ::usleep(20000);
    }
    return system(fd);
}
