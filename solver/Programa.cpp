/*
 * Parses the whole command line first, then takes the files in order: each is read into memory,
 * turned into a position, solved under the same limits and answered on Saida. A bad option ends
 * the run before a file is opened, while an unreadable file or invalid position gets an error line
 * and the next file still runs.
 */
#include "Programa.h"

#include "LerPosicao.h"
#include "Resolvedor.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace solver {

namespace {

    const char* const Uso = "uso: tolvena-solver [--seconds S] [--mib M] ARQUIVO...\n";

    // The whole string must be the number: "5s" stops from_chars before fim and fails. The
    // comparisons also turn away zero, NaN and infinity, and the upper bound keeps the later
    // conversions to clock ticks and bytes in range.
    bool Numero(const std::string& s, double& v)
    {
        const char* fim = s.data() + s.size();
        const auto r = std::from_chars(s.data(), fim, v);
        return r.ec == std::errc() && r.ptr == fim && v > 0 && v <= 1e9;
    }

    // The file's bytes, or the message saying why there are none.
    bool LerArquivo(const std::string& Nome, std::string& Bytes, std::string& Erro)
    {
        std::error_code ec;
        const std::filesystem::path caminho(Nome);
        const auto estado = std::filesystem::status(caminho, ec);
        if (ec || !std::filesystem::exists(estado)) {
            Erro = "o arquivo não existe.";
            return false;
        }
        if (!std::filesystem::is_regular_file(estado)) {
            Erro = "não é um arquivo comum.";
            return false;
        }
        std::ifstream f(caminho, std::ios::binary);
        if (!f) {
            Erro = "não foi possível abrir o arquivo.";
            return false;
        }
        std::ostringstream o;
        char bloco[65536];
        std::size_t total = 0;
        // The last, short block makes read fail with its bytes already delivered, so gcount has to
        // be asked too: a 140-byte file comes entirely through that second test.
        while (f.read(bloco, sizeof bloco) || f.gcount() > 0) {
            total += static_cast<std::size_t>(f.gcount());
            if (total > TamanhoMaximoPosicao) {
                Erro = "o arquivo passa de 1 MiB; uma posição tem 140 bytes.";
                return false;
            }
            o.write(bloco, f.gcount());
        }
        // Reaching the end sets eof and fail but not bad, so this catches only real read errors.
        if (f.bad()) {
            Erro = "não foi possível ler o arquivo.";
            return false;
        }
        Bytes = o.str();
        return true;
    }

} // namespace

int ExecutarPrograma(const std::vector<std::string>& Argumentos, std::ostream& Saida, std::ostream& Erros)
{
    TLimites limites;
    std::vector<std::string> arquivos;
    bool opcoes = true;
    for (std::size_t i = 0; i < Argumentos.size(); ++i) {
        const std::string& a = Argumentos[i];
        if (opcoes && a == "--") {
            opcoes = false;
        } else if (opcoes && (a == "--seconds" || a == "--mib")) {
            double v = 0;
            // The end test comes first, as it guards the index i + 1.
            if (i + 1 == Argumentos.size() || !Numero(Argumentos[i + 1], v)) {
                Erros << "tolvena-solver: " << a << " espera um número positivo.\n" << Uso;
                return 2;
            }
            ++i;
            if (a == "--seconds")
                limites.Tempo = std::chrono::duration<double>(v);
            else
                limites.Bytes = static_cast<std::size_t>(v * 1024 * 1024);
        } else if (opcoes && a.size() > 1 && a[0] == '-') {
            Erros << "tolvena-solver: opção desconhecida: " << a << "\n" << Uso;
            return 2;
        } else {
            // A lone "-" is a file name too, as is everything after "--".
            arquivos.push_back(a);
        }
    }
    if (arquivos.empty()) {
        Erros << Uso;
        return 2;
    }
    int status = 0;
    for (const std::string& nome : arquivos) {
        std::string bytes, erro;
        if (!LerArquivo(nome, bytes, erro)) {
            Saida << nome << ": error " << erro << "\n";
            status = 1;
            continue;
        }
        auto lida = LerPosicao(bytes);
        if (auto* motivo = std::get_if<std::string>(&lida)) {
            Saida << nome << ": error " << *motivo << "\n";
            status = 1;
            continue;
        }
        const TResultado r = Resolver(std::get<TPosicao>(lida), limites);
        switch (r.Veredito) {
        case TVeredito::Ganho:
            // The count is of the player's actions, stock turns included, one line each.
            Saida << nome << ": won " << r.Linha.size() << "\n";
            for (const TAcao& a : r.Linha)
                Saida << TextoDaAcao(a) << "\n";
            break;
        case TVeredito::Perdido: Saida << nome << ": lost\n"; break;
        case TVeredito::Desconhecido: Saida << nome << ": unknown\n"; break;
        }
        // The next file may take its full time limit, so this answer is sent out now.
        Saida.flush();
    }
    return status;
}

} // namespace solver
