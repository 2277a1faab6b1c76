// libFuzzer target for the game's command line: any bytes, cut at each NUL into arguments
// after the program, are read as main() reads them. Once Qt has taken its options out, the
// first option before "--" decides and every other argument is a file, each the very
// string of argv; before, Qt's options are passed over, but a line without any option
// reads the same, and nothing read is ever made up.

#include "CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "command_line_fuzz: %s\n", Motivo);
    std::abort();
}

bool PareceOpcao(std::string_view a) { return a.size() >= 2 && a[0] == '-'; }

// The reading of a line that Qt has already gone through, by the rule alone.
TCommandLine Modelo(const std::vector<const char*>& argv)
{
    const int argc = static_cast<int>(argv.size()) - 1;
    TCommandLine r;
    int Fim = 1;
    while (Fim < argc && std::string_view(argv[Fim]) != "--")
        ++Fim;
    for (int i = 1; i < Fim; ++i) {
        const std::string_view a = argv[i];
        if (!PareceOpcao(a))
            continue;
        r.Action = a == "--help" ? TCommandLineAction::Help
            : a == "--version"   ? TCommandLineAction::Version
                                 : TCommandLineAction::UnknownOption;
        if (r.Action == TCommandLineAction::UnknownOption)
            r.Option = a;
        return r;
    }
    r.OptionsEnd = Fim < argc ? Fim : argc;
    for (int i = 1; i < argc; ++i)
        if (i != Fim)
            r.Files.push_back(argv[i]);
    return r;
}

bool Iguais(const TCommandLine& a, const TCommandLine& b)
{
    if (a.Action != b.Action || a.Option != b.Option)
        return false;
    return a.Action != TCommandLineAction::Run || (a.Files == b.Files && a.OptionsEnd == b.OptionsEnd);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Dados, std::size_t Tamanho)
{
    std::vector<std::string> Args{"tolvena"};
    std::string Atual;
    for (std::size_t i = 0; i < Tamanho; ++i) {
        if (Dados[i] == 0) {
            Args.push_back(Atual);
            Atual.clear();
        } else {
            Atual += static_cast<char>(Dados[i]);
        }
    }
    if (Tamanho > 0)
        Args.push_back(Atual);
    std::vector<const char*> argv;
    for (const std::string& a : Args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(Args.size());

    const TCommandLine Depois = ReadCommandLine(argc, argv.data(), false);
    const TCommandLine Esperado = Modelo(argv);
    if (!Iguais(Depois, Esperado))
        Falha("a line Qt has gone through was read against the rule");

    const TCommandLine Antes = ReadCommandLine(argc, argv.data(), true);
    if (Depois.Action == TCommandLineAction::Run && !Iguais(Antes, Depois))
        Falha("a line without options read otherwise before Qt");
    // Every file is an argument of its own, in the order given.
    auto Proximo = argv.begin() + 1;
    for (const char* Arquivo : Antes.Files) {
        Proximo = std::find(Proximo, argv.end() - 1, Arquivo);
        if (Proximo == argv.end() - 1)
            Falha("a file that is no argument, or out of order");
        ++Proximo;
    }
    if (Antes.OptionsEnd < argc && std::string_view(argv[Antes.OptionsEnd]) != "--")
        Falha("the options end where no \"--\" stands");
    if (Antes.Action == TCommandLineAction::UnknownOption
        && std::none_of(argv.begin() + 1, argv.end() - 1, [&](const char* a) { return Antes.Option == a; }))
        Falha("an unknown option that was not given");
    return 0;
}
