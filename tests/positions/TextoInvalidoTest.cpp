// Texts the program never writes: each is refused with a message that says what is wrong
// and where, before anything on the table changes.

#include "PosicaoTestSupport.h"

#include <functional>

using namespace posicao;

namespace {

// Runs a table of damaged position texts through a window's two ways in: read directly with
// LerPosicao, and opened from a file. Each row spoils its own copy of Jogada and says what the
// refusal message must contain. Guardar takes an Estado before and after the attempt, and
// comparing the two shows whether anything moved. A last test pushes a damaged text onto the undo
// stack itself and undoes it.
struct Invalido {
    const char* Nome;
    std::function<void(QStringList&)> Estragar;
    const char* Onde;   // "linha N" or empty when the text as a whole is at fault
    const char* Trecho; // what the message must name
};

const Invalido Casos[] = {
    {"13 linhas", [](QStringList& t) { t.removeLast(); }, "", "13 linha"},
    {"texto vazio", [](QStringList& t) { t.clear(); }, "", "nenhuma"},
    {"linha 1 'x'", [](QStringList& t) { t[0] = "x"; }, "linha 1", "\"x\""},
    {"linha 1 vazia", [](QStringList& t) { t[0] = ""; }, "linha 1", "curingas"},
    {"linha 1 ' 0'", [](QStringList& t) { t[0] = " 0"; }, "linha 1", "\" 0\""},
    {"linha 1 '0x1'", [](QStringList& t) { t[0] = "0x1"; }, "linha 1", "\"0x1\""},
    {"linha 1 enorme", [](QStringList& t) { t[0] = "99999999999"; }, "linha 1", "99999999999"},
    {"dois curingas anunciados", [](QStringList& t) { t[0] = "2"; }, "linha 1", "2"},
    {"curingas negativos", [](QStringList& t) { t[0] = "-1"; }, "linha 1", "-1"},
    {"ordem E", [](QStringList& t) { t[1].replace(0, 2, "E0"); }, "linha 2", "E0"},
    {"ordem minuscula", [](QStringList& t) { t[9].replace("A3", "a3"); }, "linha 10", "a3"},
    {"naipe 4", [](QStringList& t) { t[1].replace(0, 2, "14"); }, "linha 2", "14"},
    {"naipe 9", [](QStringList& t) { t[6] = "30C9#A2"; }, "linha 7", "C9"},
    {"naipe nao numerico", [](QStringList& t) { t[6] = "30C3#AX"; }, "linha 7", "AX"},
    {"cerquilha entre as abertas", [](QStringList& t) { t[4] = "61#C#1"; }, "linha 5", "C#"},
    {"carta repetida", [](QStringList& t) { t[12] = "10"; }, "linha 13", "10"},
    {"carta repetida na mesma linha", [](QStringList& t) { t[2] += "90"; }, "linha 3", "90"},
    {"carta que falta", [](QStringList& t) { t[8] = "122232#D3C2"; }, "", "B3"},
    {"carta trocada por repetida", [](QStringList& t) { t[8] = "122232#D3C2C2"; }, "linha 9", "C2"},
    {"curinga com 0 anunciado", [](QStringList& t) { t[13] = "00"; }, "linha 14", "00"},
    {"curinga anunciado e ausente", [](QStringList& t) { t[0] = "1"; }, "", "curinga"},
    {"dois curingas", [](QStringList& t) { t[0] = "1"; t[2] += "00"; t[13] = "00"; }, "linha 14", "curinga"},
};

struct Estado {
    QStringList Mesa;
    Retrato Cartas;
    int Pilha;
    QStringList Inicio;
};

Estado Guardar(const Janela& j)
{
    // The values fill Estado in the order its fields are declared, so both must change together.
    return {Texto(*j), Fotografar(*j), j->Desfazer()->Count(), Linhas(*j->Inicio())};
}

TEST(TextoInvalido, IsRefusedNamingTheFaultAndChangesNothing)
{
    Janela j;
    j->LerPosicao(Lista(Jogada));
    j->GuardarInicio();
    j->PushDesfazer();
    // Taken once, after the start text and undo stack have been filled, so a change leaked by one
    // case also fails the cases after it.
    const Estado Antes = Guardar(j);
    for (const Invalido& c : Casos) {
        QStringList t = Jogada;
        c.Estragar(t);
        QString Mensagem;
        try {
            j->LerPosicao(Lista(t));
            // Reached only when the text was accepted; Mensagem then stays empty and the prefix
            // check fails too.
            ADD_FAILURE() << c.Nome << ": aceito";
        } catch (const Exception& e) {
            Mensagem = e.Message();
        }
        EXPECT_TRUE(Mensagem.startsWith(QStringLiteral("Posição inválida"))) << c.Nome << ": " << Mensagem.toStdString();
        EXPECT_TRUE(Mensagem.contains(QString::fromUtf8(c.Onde))) << c.Nome << ": " << Mensagem.toStdString();
        EXPECT_TRUE(Mensagem.contains(QString::fromUtf8(c.Trecho))) << c.Nome << ": " << Mensagem.toStdString();
        if (*c.Onde == '\0') {
            EXPECT_FALSE(Mensagem.contains(QStringLiteral("linha 1"))) << c.Nome;
        }
        const Estado Depois = Guardar(j);
        EXPECT_EQ(Depois.Mesa, Antes.Mesa) << c.Nome;
        EXPECT_EQ(Depois.Cartas, Antes.Cartas) << c.Nome;
        EXPECT_EQ(Depois.Pilha, Antes.Pilha) << c.Nome;
        EXPECT_EQ(Depois.Inicio, Antes.Inicio) << c.Nome;
    }
    EsperarMesaCompleta(*j);
}

TEST(TextoInvalido, OpenedAsAFileShowsTheMessageAndKeepsOnlyItsSnapshot)
{
    QTemporaryDir d;
    Janela j;
    const QString a = Caminho(d, "estragada.tvn");
    for (const Invalido& c : Casos) {
        QStringList t = Jogada;
        c.Estragar(t);
        Gravar(a, ComoArquivo(t));
        // Taken anew on each pass, because every refused file still adds a snapshot to the stack.
        const Estado Antes = Guardar(j);
        j.Erros.clear();
        j.Respostas = {a};
        j.Comando(&TfrmTolvena::Abrir1Click);
        // Stops the test here, since Erros[0] is read next.
        ASSERT_EQ(j.Erros.size(), 1) << c.Nome;
        EXPECT_TRUE(j.Erros[0].contains(QString::fromUtf8(c.Onde))) << c.Nome << ": " << j.Erros[0].toStdString();
        const Estado Depois = Guardar(j);
        EXPECT_EQ(Depois.Mesa, Antes.Mesa) << c.Nome;
        EXPECT_EQ(Depois.Inicio, Antes.Inicio) << c.Nome;
        // The stack holds at most 50: a count of 49 grows to 50, and 50 stays 50.
        EXPECT_EQ(Depois.Pilha, std::min(Antes.Pilha + 1, 50)) << c.Nome;
    }
}

TEST(TextoInvalido, UndoOfARefusedSnapshotLeavesTheTable)
{
    // The undo stack only ever holds texts the writer made; a damaged one must still not
    // take the table down.
    Janela j;
    const QStringList Antes = Texto(*j);
    QStringList Quebrada = Jogada;
    // Column 3 names A1 twice, so reading this text back must fail.
    Quebrada[5] = QStringLiteral("71B1#A1A1");
    j->Desfazer()->Push(Lista(Quebrada));
    j.Comando(&TfrmTolvena::Desfazer1Click);
    EXPECT_EQ(j.Erros.size(), 1);
    EXPECT_EQ(Texto(*j), Antes);
    EsperarMesaCompleta(*j);
}

} // namespace
