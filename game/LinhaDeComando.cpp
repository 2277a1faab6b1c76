#include "LinhaDeComando.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char Uso[] = "Uso: tolvena [--] [ARQUIVO.tvn]\n"
                   "     tolvena --help | --version\n"
                   "\n"
                   "Paciência Klondike numa janela. Sem argumentos, começa uma partida nova;\n"
                   "com um arquivo .tvn, abre a partida salva nele.\n"
                   "\n"
                   "  --help     mostra esta ajuda e sai\n"
                   "  --version  mostra a versão e sai\n"
                   "  --         o que vem depois é nome de arquivo, mesmo que comece com \"-\"\n"
                   "\n"
                   "Os comandos do jogo estão no menu do botão direito; veja também \"man tolvena\".\n";

const char Versao[] = "Tolvena " TOLVENA_VERSION "\n";

// The option is shown as given, but a control byte in it could drive the terminal: each
// becomes a "?".
std::string Legivel(std::string Texto)
{
    for (char& c : Texto)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return Texto;
}

// A help that never reached its reader (a full disk, a closed pipe) is no success.
int Escrever(const char* Texto)
{
    std::fputs(Texto, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    const int Erro = errno;
    std::fprintf(stderr, "tolvena: não foi possível escrever na saída padrão (%s).\n", std::strerror(Erro));
    return 1;
}
} // namespace

int ResponderLinhaDeComando(const TCommandLine& Linha)
{
    switch (Linha.Action) {
    case TCommandLineAction::Help: return Escrever(Uso);
    case TCommandLineAction::Version: return Escrever(Versao);
    case TCommandLineAction::UnknownOption:
        std::fprintf(stderr, "tolvena: opção desconhecida: %s (veja \"tolvena --help\")\n",
            Legivel(Linha.Option).c_str());
        return 2;
    case TCommandLineAction::Run: break;
    }
    return 0;
}
