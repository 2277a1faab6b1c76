#pragma once
// Permission checks mean nothing to root, and the tests run as root in CI: the part of a
// test that needs an ordinary user runs in a child process that has become "nobody".

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace usuario {

constexpr uid_t Ninguem = 65534;

// Runs Parte in a forked child as an unprivileged user and answers its result; -1 when
// the child could not drop its rights or died. Parte must use no Qt event machinery: only
// system calls and plain library code are safe after fork.
inline int ComoUsuarioComum(const std::function<int()>& Parte)
{
    const pid_t Filho = fork();
    if (Filho == 0) {
        const bool Rebaixado = geteuid() != 0
            || (setgroups(0, nullptr) == 0 && setresgid(Ninguem, Ninguem, Ninguem) == 0
                && setresuid(Ninguem, Ninguem, Ninguem) == 0);
        _exit(Rebaixado ? Parte() & 0x7f : 0xff);
    }
    int Estado = 0;
    if (Filho < 0 || waitpid(Filho, &Estado, 0) != Filho || !WIFEXITED(Estado) || WEXITSTATUS(Estado) == 0xff)
        return -1;
    return WEXITSTATUS(Estado);
}

} // namespace usuario
