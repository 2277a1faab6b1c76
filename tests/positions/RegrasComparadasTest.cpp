// The rules' reader against the window's table: on seeded random texts, damaged from
// valid ones, the window takes a text the rules accept and lays out the very cards they
// read, and refuses the others with the rules' message. The window's lines are UTF-16,
// so a refusal quotes their own characters.

#include "PosicaoTestSupport.h"
#include "TextoPosicao.h"
#include "ValidarPosicao.h"

#include <string>

using namespace posicao;

namespace {

// Gives the same bytes to two readers and requires the same verdict from both. The core splits the
// raw bytes with DividirLinhas, while the window's side goes through TStringList and
// ValidarPosicao. Error messages are compared first, an empty one meaning acceptance. An accepted
// text is then laid out by the window and compared with the core's piles card by card. The last
// test calls ValidarPosicao alone, with characters that the byte-based texts cannot contain.
constexpr int Iteracoes = 6000;

class Danos {
public:
    explicit Danos(std::uint32_t Semente) : G(Semente) {}

    int Sorteio(int n) { return std::uniform_int_distribution<int>(0, n - 1)(G); }

    // Replaces the joker count in a quarter of the calls, then does zero to three damages by byte.
    // With neither, the text stays valid, which keeps accepted texts coming.
    std::string Danificar(QStringList Linhas)
    {
        static const char* const Contagens[] = {"0", "1", "2", "+1", "-0", " 1", "01", "", "1 ", "+0", "-1"};
        if (Sorteio(4) == 0)
            Linhas[0] = QString::fromLatin1(Contagens[Sorteio(11)]);
        static const char* const Fins[] = {"\r\n", "\n", "\r"};
        std::string t = ComoArquivo(Linhas, Fins[Sorteio(3)]).toStdString();
        const int Vezes = Sorteio(4);
        for (int v = 0; v < Vezes; ++v) {
            static const char Alfabeto[] = "00123456789ABCDEFZabcd##\r\n \xff+-";
            // The - 1 leaves out the terminating zero of the literal. "0" and "#" stand in it
            // twice and so are drawn twice as often as the others.
            const char c = Sorteio(2) ? Alfabeto[Sorteio(int(sizeof Alfabeto) - 1)] : char(Sorteio(256));
            const std::size_t p = std::size_t(Sorteio(int(t.size()) + 1));
            switch (Sorteio(5)) {
            case 0: t.insert(p, 1, c); break;
            case 1: if (p < t.size()) t.erase(p, 1); break;
            case 2: if (p < t.size()) t[p] = c; break;
            case 3: { // a card code moved elsewhere, often keeping the text valid
                const std::size_t q = std::size_t(Sorteio(int(t.size()) + 1));
                if (p + 2 <= t.size()) {
                    const std::string Codigo = t.substr(p, 2);
                    t.erase(p, 2);
                    // The text is two characters shorter by now, so q may lie past its end: of 140
                    // characters 138 remain, and a q of 140 is brought back to 138. Inserting past
                    // the end would throw.
                    t.insert(std::min(q, t.size()), Codigo);
                }
                break;
            }
            // p is never beyond the size, so this only cuts the text short.
            default: t.resize(p); break;
            }
        }
        return t;
    }

private:
    std::mt19937 G;
};

} // namespace

TEST(RegrasComparadas, TheCoreReadsAndRefusesAsTheWindowDoes)
{
    Janela j;
    j.SemDeslizar();
    QStringList ComCuringa = Jogada;
    ComCuringa[0] = "1";
    ComCuringa[2] += "00";
    const std::vector<QStringList> Sementes{Base, Jogada, ComCuringa};

    Danos d(20270102);
    int Aceitos = 0, Recusados = 0;
    for (int n = 0; n < Iteracoes; ++n) {
        const std::string Bytes = d.Danificar(Sementes[std::size_t(d.Sorteio(int(Sementes.size())))]);
        // Percent encoding keeps line ends and unprintable bytes readable in a failure message.
        const QString Contexto = QString::number(n) + ": " + QByteArray::fromStdString(Bytes).toPercentEncoding();
        TStringList Entrada;
        // The explicit length keeps a zero byte from ending the text early, and Latin-1 turns each
        // byte into one character.
        Entrada.SetText(QString::fromLatin1(Bytes.data(), qsizetype(Bytes.size())));
        const regras::TLeitura Nucleo = regras::LerPosicao(regras::DividirLinhas(Bytes));

        QString Mensagem;
        try {
            ValidarPosicao(Entrada);
        } catch (const Exception& e) {
            Mensagem = e.Message();
        }
        // Covers verdict and wording at once: Mensagem stays empty when nothing was thrown, so a
        // text refused by one side only fails here.
        ASSERT_EQ(QString::fromStdString(Nucleo.Erro), Mensagem) << qPrintable(Contexto);
        if (!Nucleo.Posicao) {
            ++Recusados;
            continue;
        }
        ++Aceitos;
        // Not guarded: if the window refused a text that both readers accepted, the exception
        // would fail the test.
        j->LerPosicao(Entrada);
        const Retrato Mesa = Fotografar(*j);
        ASSERT_EQ(Mesa.size(), std::size_t(regras::MontesNaMesa));
        // The piles are matched by index, so the core must number them as Fotografar lists them:
        // stock, waste, columns, foundations.
        for (int m = 0; m < regras::MontesNaMesa; ++m) {
            const auto& Cartas = Nucleo.Posicao->Montes[std::size_t(m)];
            const auto& NaMesa = Mesa[std::size_t(m)];
            ASSERT_EQ(Cartas.size(), NaMesa.size()) << m << " " << qPrintable(Contexto);
            const bool EhColuna = regras::Info(regras::TMonteId(m)).Tipo == regras::TTipoMonte::Coluna;
            for (std::size_t k = 0; k < Cartas.size(); ++k) {
                ASSERT_EQ(Cartas[k].Carta.Ordem, std::get<0>(NaMesa[k])) << m << " " << qPrintable(Contexto);
                // Rank 0 is a joker, whose suit is not compared.
                if (Cartas[k].Carta.Ordem != 0) {
                    ASSERT_EQ(int(Cartas[k].Carta.Naipe), std::get<1>(NaMesa[k])) << m << " " << qPrintable(Contexto);
                }
                // The window may turn a column's top card up as it shows it; the text's
                // own faces are what the core keeps.
                if (!(EhColuna && k + 1 == Cartas.size())) {
                    ASSERT_EQ(Cartas[k].FaceParaCima, std::get<2>(NaMesa[k])) << m << " " << qPrintable(Contexto);
                }
            }
        }
    }
    RecordProperty("aceitos", Aceitos);
    RecordProperty("recusados", Recusados);
    // Both outcomes must be exercised, or the run proves little.
    EXPECT_GT(Aceitos, Iteracoes / 20);
    // For 6000 rounds the floors are 300 accepted and 2000 refused.
    EXPECT_GT(Recusados, Iteracoes / 3);
}

TEST(RegrasComparadas, ARefusalQuotesTheLinesOwnCharacters)
{
    struct Caso {
        // Counted from 1, as in the message.
        int Linha;
        QString Texto;
        QString Mensagem;
    };
    // Only the two characters at fault are quoted, without the "#" before them. The last case
    // holds a character that takes two UTF-16 units, and the message must keep both.
    const Caso Casos[] = {
        {3, QStringLiteral("1\u0101"), QStringLiteral("Posição inválida na linha 3: \"1\u0101\" não é o código de uma carta.")},
        {5, QStringLiteral("#\u2603\u2603"), QStringLiteral("Posição inválida na linha 5: \"\u2603\u2603\" não é o código de uma carta.")},
        {1, QStringLiteral("\u2603"), QStringLiteral("Posição inválida na linha 1: \"\u2603\" não é um número de curingas.")},
        {1, QStringLiteral("1\U0001F0A1"), QStringLiteral("Posição inválida na linha 1: \"1\U0001F0A1\" não é um número de curingas.")},
    };
    for (const Caso& c : Casos) {
        // A fresh copy each time, so that only the replaced line can be the cause of the refusal.
        QStringList t = Base;
        t[c.Linha - 1] = c.Texto;
        try {
            ValidarPosicao(Lista(t));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "aceito: " << c.Texto.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Mensagem);
        }
    }
}
