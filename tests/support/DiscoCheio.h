#pragma once
// Writes of more than Bytes fail as on a full disk, for the scope: the file-size limit
// binds root too, so the case runs in CI as it does on a player's machine.

#include <csignal>
#include <sys/resource.h>

class TDiscoCheio {
public:
    explicit TDiscoCheio(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FAntes);
        FSinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = FAntes;
        r.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TDiscoCheio()
    {
        setrlimit(RLIMIT_FSIZE, &FAntes);
        std::signal(SIGXFSZ, FSinal);
    }
    TDiscoCheio(const TDiscoCheio&) = delete;
    TDiscoCheio& operator=(const TDiscoCheio&) = delete;

private:
    rlimit FAntes{};
    void (*FSinal)(int) = nullptr;
};
