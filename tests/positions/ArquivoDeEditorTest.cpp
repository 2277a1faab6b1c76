// Position files as editors and accidents leave them: a byte-order mark in front opens, and
// a refusal quotes only a short excerpt of whatever huge line it refuses.

#include "PosicaoTestSupport.h"

using namespace posicao;

namespace {

// The UTF-8 encoding of U+FEFF, kept as raw bytes so that the tests can put it in front of a file
// or, taken as Latin-1, inside a line of text.
const QByteArray Marca("\xef\xbb\xbf");

TEST(ArquivoDeEditor, AByteOrderMarkAtTheStartIsSkipped)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "com-marca.tvn");
    // Both line endings are tried, since the mark must be skipped whatever ends the lines after
    // it.
    for (const char* FimDeLinha : {"\r\n", "\n"}) {
        SCOPED_TRACE(FimDeLinha);
        Gravar(a, Marca + ComoArquivo(Jogada, FimDeLinha));
        // A new window for each ending: the second round cannot pass on the position that the
        // first one left on the table.
        Janela j;
        j.Respostas = {a};
        j.Comando(&TfrmTolvena::Abrir1Click);
        EXPECT_TRUE(j.Erros.empty()) << j.Erros.join('\n').toStdString();
        EXPECT_EQ(Texto(*j), Jogada);
    }
}

TEST(ArquivoDeEditor, AMarkAnywhereElseIsRefused)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "marca-fora.tvn");
    struct Caso {
        const char* Nome;
        QByteArray Bytes;
        const char* Onde;
    };
    QStringList NaLinha2 = Jogada;
    // Latin-1 cannot hold U+FEFF, so the mark goes in as three characters, one for each of its
    // bytes.
    NaLinha2[1].prepend(QString::fromLatin1(Marca));
    const Caso Casos[] = {
        {"duas marcas", Marca + Marca + ComoArquivo(Jogada), "linha 1"},
        {"marca na linha 2", ComoArquivo(NaLinha2), "linha 2"},
    };
    for (const Caso& c : Casos) {
        Gravar(a, c.Bytes);
        Janela j;
        const QStringList Antes = Texto(*j);
        try {
            // Called directly, not through the menu command, so that the exception reaches this
            // test instead of being collected in Erros.
            j->AbrirArquivo(a);
            ADD_FAILURE() << c.Nome << ": aceito";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Onde))) << c.Nome << ": " << e.what();
        }
        EXPECT_EQ(Texto(*j), Antes) << c.Nome;
    }
}

TEST(ArquivoDeEditor, ARefusalQuotesAShortExcerpt)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "linha-enorme.tvn");
    QStringList t = Jogada;
    // 500,000 characters stay well under the reader's limit of 1 << 20 (1,048,576) bytes, so the
    // refusal comes from the line itself and not from the size of the file.
    t[0] = QString(500000, QLatin1Char('x'));
    Gravar(a, ComoArquivo(t));
    Janela j;
    const QStringList Antes = Texto(*j);
    j.Respostas = {a};
    j.Comando(&TfrmTolvena::Abrir1Click);
    ASSERT_EQ(j.Erros.size(), 1);
    const QString& m = j.Erros[0];
    EXPECT_TRUE(m.contains(QStringLiteral("linha 1"))) << m.toStdString();
    // At least 30 characters of the line must stand right before the ellipsis, while the whole
    // message stays under 120 UTF-16 units, however long the line was.
    EXPECT_TRUE(m.contains(QString(30, QLatin1Char('x')) + QChar(0x2026))) << m.toStdString();
    EXPECT_LT(m.size(), 120) << m.toStdString();
    EXPECT_EQ(Texto(*j), Antes);
}

TEST(ArquivoDeEditor, AnExcerptNeverSplitsACharacter)
{
    // Texts reach the reader from the undo stack too, not only as Latin-1 files: any
    // character outside the basic plane is two UTF-16 units.
    Janela j;
    // The leading letters shift the pairs against any fixed cut. A cut after 30 units, for
    // example, falls between two pairs when Antes is 0, but inside one when Antes is 1, because
    // the pairs then take units 1-2, 3-4 and so on up to 29-30.
    for (int Antes = 0; Antes < 4; ++Antes) {
        QStringList t = Jogada;
        t[0] = QString(Antes, QLatin1Char('a'));
        for (int i = 0; i < 40; ++i)
            t[0] += QStringLiteral("\U0001F0A1");
        try {
            j->LerPosicao(Lista(t));
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            const QString& m = e.Message();
            EXPECT_TRUE(m.contains(QChar(0x2026))) << Antes;
            // Both halves are checked: a high one left alone would show a cut at the end of the
            // excerpt, and a low one left alone a cut at its start.
            for (qsizetype i = 0; i < m.size(); ++i) {
                if (m[i].isHighSurrogate()) {
                    EXPECT_TRUE(i + 1 < m.size() && m[i + 1].isLowSurrogate()) << Antes << " em " << i;
                }
                if (m[i].isLowSurrogate()) {
                    EXPECT_TRUE(i > 0 && m[i - 1].isHighSurrogate()) << Antes << " em " << i;
                }
            }
        }
    }
}

} // namespace
