// Writing a table and reading it back, in memory and through files.

#include "PosicaoTestSupport.h"

#include <QDir>

#include <unistd.h>

using namespace posicao;

namespace {

// What makes a position worth reading back: each of these exercises another part of the
// text (the foundation lines, the waste line, a face-up run after a column's "#", an
// empty stock line).
struct TVariedade {
    bool Fundacao = false, Descarte = false, Sequencia = false, EstoqueVazio = false;
    void Anotar(const QStringList& t)
    {
        for (int i = 10; i <= 13; ++i)
            Fundacao = Fundacao || !t[i].isEmpty();
        Descarte = Descarte || !t[2].isEmpty();
        EstoqueVazio = EstoqueVazio || t[1].isEmpty();
        for (int i = 3; i <= 9; ++i)
            Sequencia = Sequencia || t[i].size() - t[i].indexOf(QLatin1Char('#')) - 1 >= 4;
    }
};

TEST(IdaEVolta, PositionsReachedByRandomPlayReadBackIdentically)
{
    Janela j;
    j.SemDeslizar();
    std::mt19937 g(20240611);
    TVariedade Vistas;
    for (int Partida = 0; Partida < 3; ++Partida) {
        if (Partida > 0)
            j->Novo1Click(nullptr);
        for (int Lance = 0; Lance < 120; ++Lance) {
            ASSERT_TRUE(Jogar(*j, g));
            if (Lance % 7 != 0)
                continue;
            const QStringList t = Texto(*j);
            const Retrato r = Fotografar(*j);
            j->LerPosicao(Lista(t));
            ASSERT_EQ(Texto(*j), t) << "partida " << Partida << ", lance " << Lance;
            ASSERT_EQ(Fotografar(*j), r) << "partida " << Partida << ", lance " << Lance;
            EsperarMesaCompleta(*j);
            Vistas.Anotar(t);
        }
    }
    // Play that never reached such positions would leave those parts of the text untried.
    EXPECT_TRUE(Vistas.Fundacao);
    EXPECT_TRUE(Vistas.Descarte);
    EXPECT_TRUE(Vistas.Sequencia);
    EXPECT_TRUE(Vistas.EstoqueVazio);
}

TEST(IdaEVolta, OneJokerAnnouncedAndPlacedIsAccepted)
{
    Janela j;
    QStringList t = Jogada;
    t[0] = "1";
    t[12] = "00";
    j->LerPosicao(Lista(t));
    EXPECT_EQ(j->Baralho()->CuringaCount(), 1);
    ASSERT_EQ(j->Montes(10)->Count(), 1);
    EXPECT_EQ(j->Montes(10)->Topo()->Ordem(), 0);
    EXPECT_EQ(Texto(*j), t);
    EsperarMesaCompleta(*j);
}

TEST(ArquivoDePosicao, SavedFileIsFourteenCrLfLinesOf140Bytes)
{
    QTemporaryDir d;
    Janela j;
    const QString a = Caminho(d, "nova.tvn");
    j->SalvarArquivo(a);
    const QByteArray b = Ler(a);
    EXPECT_EQ(b.size(), 140);
    EXPECT_EQ(b.count("\r\n"), 14);
    EXPECT_EQ(b.count('\r'), 14);
    EXPECT_EQ(b.count('\n'), 14);
    EXPECT_TRUE(b.endsWith("\r\n"));
    EXPECT_EQ(b, ComoArquivo(Texto(*j)));

    j->LerPosicao(Lista(Jogada));
    j->SalvarArquivo(a);
    EXPECT_EQ(Ler(a), ComoArquivo(Jogada));
    EXPECT_EQ(Ler(a).size(), 140);
}

TEST(ArquivoDePosicao, ReadsEveryLineEndAndIgnoresWhatTheFormatIgnores)
{
    // The last line holds cards: an empty last line without its line end is no line.
    QStringList Cheia = Jogada;
    Cheia[11] = "";
    Cheia[13] = "132333435363738393";
    QStringList Impar = Cheia;
    Impar[1] += "9";          // odd last character
    Impar[6] += "Z";
    Impar[10] += "#";
    struct Caso {
        const char* Nome;
        QByteArray Bytes;
    };
    const Caso Casos[] = {
        {"CR LF", ComoArquivo(Cheia)},
        {"CR", ComoArquivo(Cheia, "\r")},
        {"LF", ComoArquivo(Cheia, "\n")},
        {"sem fim de linha no final", ComoArquivo(Cheia).chopped(2)},
        {"LF, sem fim no final", ComoArquivo(Cheia, "\n").chopped(1)},
        {"linhas depois da 14a", ComoArquivo(Cheia) + "lixo\r\n\r\nXX99#\r\n"},
        {"caractere impar no fim", ComoArquivo(Impar)},
        {"mistura", ComoArquivo(Cheia.mid(0, 5), "\r") + ComoArquivo(Cheia.mid(5, 5), "\n") +
                        ComoArquivo(Cheia.mid(10))},
    };
    QTemporaryDir d;
    for (const Caso& c : Casos) {
        Janela j;
        const QString a = Caminho(d, "lida.tvn");
        Gravar(a, c.Bytes);
        EXPECT_NO_THROW(j->AbrirArquivo(a)) << c.Nome;
        EXPECT_EQ(Texto(*j), Cheia) << c.Nome;
        EXPECT_TRUE(j.Erros.isEmpty()) << c.Nome;
    }
}

TEST(ArquivoDePosicao, SaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    QTemporaryDir d;
    Janela j;
    const QString a = Caminho(d, "jogo.tvn");
    const QString Vinculo = Caminho(d, "vinculo.tvn");
    Gravar(a, "conteudo antigo\r\n");
    // A hard link still shows the old bytes only if the file was replaced, not rewritten.
    ASSERT_EQ(::link(a.toLocal8Bit().constData(), Vinculo.toLocal8Bit().constData()), 0);
    j->SalvarArquivo(a);
    EXPECT_EQ(Ler(a), ComoArquivo(Texto(*j)));
    EXPECT_EQ(Ler(Vinculo), "conteudo antigo\r\n");
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"jogo.tvn", "vinculo.tvn"}));
}

} // namespace
