// Seeded random damage to valid position texts, fed to the reader of a live window: each
// text is either read exactly as the format says or refused with the table untouched.

#include "PosicaoTestSupport.h"

#include <iostream>

using namespace posicao;

namespace {

// Damages valid position texts at random and feeds them to one window, checking every outcome
// against a model of the format. Mutador makes the bytes, TStringList splits them into lines and
// LerPosicao reads them. An accepted text must be written back as Normalizar predicts, and a
// refused one must leave the table's text as it was. The window is kept for all rounds, so each
// text is read over whatever the last accepted one left. Fixed seeds make the round number in a
// failure message repeatable.
constexpr int Iteracoes = 20000;

// Drops an odd last character, which forms no card code: "A1B" becomes "A1".
QString Par(const QString& s)
{
    return s.left(s.size() - s.size() % 2);
}

// What the writer must give back after reading an accepted text.
QStringList Normalizar(const QStringList& t)
{
    // The count is written back as a plain number: "+1" and "01" give "1", "-0" gives "0".
    QStringList n{QString::number(t[0].toInt())};
    // Line numbers count from 1 here, and 4 to 10 are the columns. The text needs at least 14
    // lines; later ones are ignored.
    for (int Linha = 2; Linha <= 14; ++Linha) {
        const QString& s = t[Linha - 1];
        if (Linha < 4 || Linha > 10) {
            n << Par(s);
            continue;
        }
        const qsizetype k = s.indexOf('#');
        QString Fechada = k < 0 ? QString() : Par(s.left(k));
        QString Aberta = Par(k < 0 ? s.left(1000) : s.mid(k + 1, 1000));
        // The top card of a column lies face up, whatever the text said of it.
        if (Aberta.isEmpty() && !Fechada.isEmpty()) {
            // "71B1#" has nothing after the mark, so B1 moves over and the line becomes "71#B1".
            Aberta = Fechada.right(2);
            Fechada.chop(2);
        }
        n << Fechada + "#" + Aberta;
    }
    return n;
}

// Where the codes of a line start, halves of a column counted on their own.
std::vector<qsizetype> Codigos(const QString& s, bool Coluna)
{
    std::vector<qsizetype> r;
    const qsizetype k = Coluna ? s.indexOf('#') : -1;
    // Each half is paired from its own start: in "71B1#A1" the codes start at 0, 2 and 5. An odd
    // last character of a half is skipped.
    auto Metade = [&](qsizetype De, qsizetype Ate) {
        for (qsizetype i = De; i + 1 < Ate; i += 2)
            r.push_back(i);
    };
    Metade(0, k < 0 ? s.size() : k);
    if (k >= 0)
        Metade(k + 1, s.size());
    return r;
}

// All draws, including the test's choice of a starting text, come from one generator, so an added
// or removed draw changes every later round.
class Mutador {
public:
    explicit Mutador(std::uint32_t Semente) : G(Semente) {}

    // Gives 0 to n - 1; n must be at least 1.
    int Sorteio(int n) { return std::uniform_int_distribution<int>(0, n - 1)(G); }

    // Works on its own copy of the lines: one to four damages by line, then one of three line
    // ends, then up to two damages by byte.
    QByteArray Mutar(QStringList t)
    {
        const int Vezes = 1 + Sorteio(4);
        for (int v = 0; v < Vezes; ++v)
            Linhas(t);
        static const char* const Fins[] = {"\r\n", "\n", "\r"};
        QByteArray b = ComoArquivo(t, Fins[Sorteio(3)]);
        const int Bytes = Sorteio(3);
        for (int v = 0; v < Bytes; ++v)
            Byte(b);
        return b;
    }

private:
    // Damage that keeps the text's shape and often its validity.
    void Linhas(QStringList& t)
    {
        if (t.isEmpty())
            return;
        const int a = Sorteio(int(t.size())), b = Sorteio(int(t.size()));
        // Values 4 to 6 fall to the default, so three draws in seven touch single cards.
        switch (Sorteio(7)) {
        case 0: t.insert(a, t[b]); break;
        case 1: t.removeAt(a); break;
        case 2: t.swapItemsAt(a, b); break;
        case 3: {
            static const char* const Contagens[] = {"0", "1", "2", "+1", "-0", " 1", "01", "", "1 "};
            t[0] = QString::fromLatin1(Contagens[Sorteio(9)]);
            break;
        }
        default: { // swap or move one card code between lines
            // The first line holds the joker count, not cards.
            if (a == 0 || b == 0)
                return;
            const auto ca = Codigos(t[a], a >= 3 && a <= 9), cb = Codigos(t[b], b >= 3 && b <= 9);
            if (ca.empty())
                return;
            const qsizetype i = ca[std::size_t(Sorteio(int(ca.size())))];
            const QString x = t[a].mid(i, 2);
            if (!cb.empty() && Sorteio(2) == 0) {
                const qsizetype k = cb[std::size_t(Sorteio(int(cb.size())))];
                t[a].replace(i, 2, t[b].mid(k, 2));
                t[b].replace(k, 2, x);
            } else {
                t[a].remove(i, 2);
                // The size is read after the removal, so this also holds when a and b are the same
                // line.
                t[b].insert(Sorteio(2) ? t[b].size() : 0, x);
            }
        }
        }
    }

    void Byte(QByteArray& b)
    {
        static const char Alfabeto[] = "0123456789ABCDEFZabcd#\r\n \x00\xff";
        const char c = Sorteio(2) ? Alfabeto[Sorteio(int(sizeof Alfabeto))] : char(Sorteio(256));
        // The position may be one past the end: an insertion then appends, and the other cases
        // leave the bytes alone.
        const int p = Sorteio(int(b.size()) + 1);
        switch (Sorteio(4)) {
        case 0: b.insert(p, c); break;
        case 1: if (p < b.size()) b.remove(p, 1); break;
        case 2: if (p < b.size()) b[p] = c; break;
        default: b.truncate(p); break;
        }
    }

    std::mt19937 G;
};

TEST(LeitorAleatorio, DamagedTextsAreReadExactlyOrRefusedWholly)
{
    Janela j;
    j.SemDeslizar();
    std::vector<QStringList> Sementes{Base, Jogada};
    QStringList ComCuringa = Jogada;
    ComCuringa[0] = "1";
    ComCuringa[2] += "00";
    Sementes.push_back(ComCuringa);
    std::mt19937 g(77);
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(Jogar(*j, g));
        // Keeps the tables after moves 20, 40 and 60, which makes six starting texts in all.
        if (i % 20 == 19)
            Sementes.push_back(Texto(*j));
    }

    Mutador m(20240611);
    int Aceitos = 0, Recusados = 0;
    for (int n = 0; n < Iteracoes; ++n) {
        const QStringList& Origem = Sementes[std::size_t(m.Sorteio(int(Sementes.size())))];
        const QByteArray Bytes = m.Mutar(Origem);
        TStringList Entrada;
        Entrada.SetText(QString::fromLatin1(Bytes));
        const QStringList Antes = Texto(*j);
        try {
            j->LerPosicao(Entrada);
        } catch (const Exception& e) {
            ++Recusados;
            // Only the reader's own refusal counts; an Exception with any other message fails the
            // test.
            ASSERT_TRUE(e.Message().startsWith(QStringLiteral("Posição inválida")))
                << n << ": " << e.what() << "\n" << Bytes.toPercentEncoding().constData();
            ASSERT_EQ(Texto(*j), Antes) << n << ": " << Bytes.toPercentEncoding().constData();
            continue;
        }
        ++Aceitos;
        // The prediction uses the lines as TStringList split them, so the line ends need no second
        // model here.
        ASSERT_EQ(Texto(*j), Normalizar(Linhas(Entrada))) << n << ": " << Bytes.toPercentEncoding().constData();
        int NasPilhas = 0;
        for (const TMonte* p : Pilhas(*j)) {
            NasPilhas += p->Count();
            for (int k = 0; k < p->Count(); ++k)
                ASSERT_EQ(p->Cartas(k)->Monte(), p) << n;
        }
        ASSERT_EQ(NasPilhas, 52 + j->Baralho()->CuringaCount()) << n;
    }
    std::cout << "[ leitor   ] " << Iteracoes << " textos: " << Aceitos << " aceitos, " << Recusados << " recusados\n";
    RecordProperty("aceitos", Aceitos);
    RecordProperty("recusados", Recusados);
    // Both outcomes must be exercised, or the run proves little.
    EXPECT_GT(Aceitos, Iteracoes / 50);
    // For 20000 rounds the floors are 400 accepted and 10000 refused.
    EXPECT_GT(Recusados, Iteracoes / 2);
}

} // namespace
