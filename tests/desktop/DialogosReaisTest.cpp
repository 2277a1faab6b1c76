// Save As and Open through the real file dialogs, answered from the test as the player
// answers them: nothing the player already has is replaced without a "yes".

#include "JanelaTestSupport.h"
#include "support/RealDialogs.h"

using namespace desk;
using namespace realdialogs;

namespace {

// The real dialogs instead of the fixture's stand-in, for one test.
class TDialogosReais {
public:
    // An empty chooser lets the real dialogs open; the one it replaces is kept for the destructor.
    TDialogosReais() : FAnterior(SetFileChooser(nullptr)) {}
    ~TDialogosReais() { SetFileChooser(std::move(FAnterior)); }
    TDialogosReais(const TDialogosReais&) = delete;
    TDialogosReais& operator=(const TDialogosReais&) = delete;

private:
    TFileChooser FAnterior;
};

// Puts CR LF after each line, the last one too, which is also how GravarPosicao writes a position.
QByteArray ComoArquivo(const QStringList& Linhas)
{
    return (Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

TEST(DialogosReais, SalvarComoPerguntaAntesDeSubstituirENaoDeixaOArquivoComoEstava)
{
    QTemporaryDir Pasta;
    const QDir Dir(Pasta.path());
    const QString Partida = Dir.filePath(QStringLiteral("partida.tvn"));
    // The length is given because a zero byte follows the first 24; without it the content would
    // end there.
    const QByteArray Antigo("um arquivo do jogador\r\n\xff\x00 bytes quaisquer\n", 41);
    Gravar(Partida, Antigo);
    TJanela f;
    f.Mostrar(Base);
    // Declared after the window, so it is destroyed first and puts the fixture's chooser back
    // before the window's own hooks are torn down.
    TDialogosReais Reais;
    const int Fotos = f.Desfazer();
    const QString Pergunta = QString::fromUtf8("O arquivo \"partida.tvn\" já existe. Deseja substituí-lo?");

    std::vector<QString> Perguntas;
    // Prepared before the key press, because the dialog is opened and answered within it. The name
    // given has no extension, yet the question names partida.tvn, so the extension is added before
    // the check for an existing file.
    Drive({{"partida", 0, "Não"}}, 0, Dir, Perguntas);
    f.Tecla(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Perguntas, std::vector<QString>{Pergunta});
    EXPECT_EQ(Ler(Partida), Antigo);

    Perguntas.clear();
    Drive({{"partida", 1, "Sim"}}, 0, Dir, Perguntas);
    f.Tecla(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Perguntas, std::vector<QString>{Pergunta});
    EXPECT_EQ(Ler(Partida), ComoArquivo(Base));
    // Saving takes no undo snapshot, whether refused or confirmed.
    EXPECT_EQ(f.Desfazer(), Fotos);
    EXPECT_TRUE(f.Erros.empty());
}

TEST(DialogosReais, AbrirTomaOArquivoExistenteComoFoiNomeado)
{
    QTemporaryDir Pasta;
    const QDir Dir(Pasta.path());
    // No extension here: opening must find this name as it stands, without adding .tvn.
    GravarPosicao(Dir.filePath(QStringLiteral("jogada")), Jogada);
    TJanela f;
    f.Mostrar(Base);
    TDialogosReais Reais;
    std::vector<QString> Perguntas;
    Drive({{"jogada", 0, nullptr}}, 0, Dir, Perguntas);
    f.Tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(f.Erros.empty()) << (f.Erros.empty() ? "" : f.Erros.front().toStdString());
    EXPECT_EQ(f.Posicao(), Jogada);
    EXPECT_EQ(f->OpenDialog1()->FileName(), Dir.filePath(QStringLiteral("jogada")));
}

} // namespace
