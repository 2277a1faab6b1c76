// What the user made under the registration's names stays as it is: a menu editor's copy of
// the entry or its change of ours, an icon of the user's own, a MIME package the user
// changed, an entry naming a program that only the desktop's PATH finds or a drive not
// mounted now. Neither a start from a build folder nor one of the installed copy replaces or
// deletes them.

#include "Integracao.h"
#include "RegistroTestSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include <functional>

using namespace desk;

namespace {

// The two kinds of start, one after the other: from a build folder (no installed copy in
// sight), then the installed copy.
struct TInicios {
    TInicios()
    {
        EXPECT_TRUE(QDir().mkpath(Local));
        EXPECT_TRUE(QFile::link(ParamStr(0), Local + QStringLiteral("/tolvena-local")));
    }
    void DaPastaDeCompilacao() const
    {
        TVariavel SemSistema("XDG_DATA_DIRS", QStringLiteral("/nenhuma"));
        Registrar(ParamStr(0));
    }
    void Instalado()
    {
        Sistema.Instalar(ParamStr(0));
        Registrar(ParamStr(0));
    }

    TPastasXdg Pastas;
    TSistema Sistema;
    // A folder of programs the desktop session has on its PATH, but not a start from a
    // minimal environment: ~/.local/bin, say.
    const QString Local = Pastas.Raiz() + QStringLiteral("/bin-local");
    TVariavel Caminho{"PATH", QStringLiteral("/usr/bin:/bin")};
};

// The installed entry as a menu editor copies it to the user's folder to change it.
QByteArray EntradaEditada(const QByteArray& Exec)
{
    QByteArray Texto = Ler(QStringLiteral(":/desktop/") + EntradaTolvena);
    Texto.replace("Name=Tolvena\n", "Name=Minha paciência\n");
    Texto.replace("Exec=tolvena %f", "Exec=" + Exec);
    return Texto + "NoDisplay=true\n";
}

TEST(RegistroDoUsuario, EntradaDoUsuarioFicaByteAByte)
{
    struct Caso {
        const char* Nome;
        QString Arquivo;
        QByteArray Conteudo;
        bool Fica;
    };
    const QString Antiga = QStringLiteral("tolvena.desktop");
    const Caso Casos[] = {
        {"oculta, renomeada, outro Exec", EntradaTolvena, EntradaEditada("env LANG=pt_PT.UTF-8 tolvena %f"), true},
        {"programa numa pasta fora deste PATH", EntradaTolvena, EntradaEditada("tolvena-local %f"), true},
        {"nome antigo, programa fora deste PATH", Antiga, EntradaEditada("tolvena-local %f"), true},
        {"programa por um nome que nenhum PATH tem", EntradaTolvena, EntradaEditada("tolvena-que-falta %f"), true},
        // Dead only for now: a drive that is not mounted at this start. Dead or not, what the
        // user made is theirs to remove.
        {"caminho absoluto que nao existe", EntradaTolvena, EntradaEditada("/media/pendrive/tolvena/tolvena %f"), true},
        {"nome antigo, caminho absoluto que nao existe", Antiga, EntradaEditada("/media/pendrive/tolvena/tolvena %f"),
         true},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TInicios Inicios;
        const QString Arquivo = Inicios.Pastas.Dados() + QStringLiteral("/applications/") + c.Arquivo;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Arquivo).absolutePath()));
        Gravar(Arquivo, c.Conteudo);

        Inicios.DaPastaDeCompilacao();
        EXPECT_EQ(Ler(Arquivo), c.Conteudo) << "da pasta de compilacao";
        Inicios.Instalado();
        EXPECT_EQ(Ler(Arquivo), c.Conteudo) << "instalado";
    }
}

// The entry as a version before the digest in its mark wrote it for Programa.
QByteArray EntradaSemResumo(const QString& Programa)
{
    return Ler(QStringLiteral(":/desktop/") + EntradaTolvena)
        .replace("Exec=tolvena %f", "Exec=" + ArgumentoExec(Programa).toUtf8() + " %f\nX-Tolvena-Registro=por-usuario");
}

// A menu editor changes our own entry in place and keeps the rest of it, our mark too: from
// then on it is the user's, at either kind of start. One still as a version of ours wrote it
// is ours: it follows the program, and goes beside an installed copy.
TEST(RegistroDoUsuario, EntradaNossaMudadaNoLugarFicaComoOUsuarioDeixou)
{
    struct Caso {
        const char* Nome;
        bool VersaoAnterior;
        std::function<QByteArray(QByteArray)> Mudar;
        bool Fica;
    };
    const auto Oculta = [](QByteArray t) { return t + "NoDisplay=true\n"; };
    const Caso Casos[] = {
        {"oculta", false, Oculta, true},
        {"renomeada", false, [](QByteArray t) { return t.replace("Name=Tolvena\n", "Name=Minha paciência\n"); }, true},
        {"um espaco a mais", false, [](QByteArray t) { return t.replace("Terminal=false", "Terminal = false"); }, true},
        {"sem o ultimo fim de linha", false, [](QByteArray t) { return t.chopped(1); }, true},
        {"como a escrevemos", false, [](QByteArray t) { return t; }, false},
        {"de uma versao anterior, oculta", true, Oculta, true},
        {"de uma versao anterior, como ela a escreveu", true, [](QByteArray t) { return t; }, false},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TInicios Inicios;
        const QString Arquivo = Inicios.Pastas.Dados() + QStringLiteral("/applications/") + EntradaTolvena;
        if (c.VersaoAnterior) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(Arquivo).absolutePath()));
            Gravar(Arquivo, EntradaSemResumo(QStringLiteral("/opt/antes/tolvena")));
        } else {
            TVariavel SemSistema("XDG_DATA_DIRS", QStringLiteral("/nenhuma"));
            Registrar(QStringLiteral("/opt/antes/tolvena"));
        }
        const QByteArray Mudada = c.Mudar(Ler(Arquivo));
        Gravar(Arquivo, Mudada);

        Inicios.DaPastaDeCompilacao();
        if (c.Fica) {
            EXPECT_EQ(Ler(Arquivo), Mudada) << "da pasta de compilacao";
        } else {
            EXPECT_EQ(ProgramaDoExec(ValorDaEntrada(Arquivo, QStringLiteral("Exec"))), ParamStr(0));
        }
        Inicios.Instalado();
        EXPECT_EQ(QFileInfo::exists(Arquivo), c.Fica) << "instalado";
        if (c.Fica) {
            EXPECT_EQ(Ler(Arquivo), Mudada) << "instalado";
        }
    }
}

// An icon the user put in place of ours, and a MIME package the user extended, are the
// user's: only files holding exactly what the registration writes are replaced or deleted.
TEST(RegistroDoUsuario, IconesEPacoteDoUsuarioFicamByteAByte)
{
    TInicios Inicios;
    const QString Dados = Inicios.Pastas.Dados();
    const auto Png = [](QColor Cor, int Lado) {
        QImage Imagem(Lado, Lado, QImage::Format_ARGB32);
        Imagem.fill(Cor);
        QByteArray Bytes;
        QBuffer b(&Bytes);
        b.open(QIODevice::WriteOnly);
        Imagem.save(&b, "PNG");
        return Bytes;
    };
    const std::map<QString, QByteArray> DoUsuario = {
        {QStringLiteral("icons/hicolor/64x64/apps/org.tolvena.Tolvena.png"), Png(Qt::red, 64)},
        {QStringLiteral("icons/hicolor/32x32/mimetypes/application-x-tolvena.png"), Png(Qt::blue, 32)},
        {QStringLiteral("mime/packages/org.tolvena.Tolvena.xml"),
         Ler(QStringLiteral(":/desktop/org.tolvena.Tolvena.xml"))
             .replace("<glob pattern=\"*.tvn\"/>", "<glob pattern=\"*.tvn\"/>\n    <glob pattern=\"*.paciencia\"/>")},
    };
    for (const auto& [Nome, Conteudo] : DoUsuario) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Dados + '/' + Nome).absolutePath()));
        Gravar(Dados + '/' + Nome, Conteudo);
    }
    const auto Confere = [&](const char* Inicio) {
        for (const auto& [Nome, Conteudo] : DoUsuario)
            EXPECT_EQ(Ler(Dados + '/' + Nome), Conteudo) << Inicio << ": " << Nome.toStdString();
    };

    Inicios.DaPastaDeCompilacao();
    Confere("da pasta de compilacao");
    // The sizes the user left alone are ours, and go with the rest at the installed start.
    const QString Nosso = Dados + QStringLiteral("/icons/hicolor/32x32/apps/org.tolvena.Tolvena.png");
    EXPECT_EQ(Ler(Nosso), Ler(QStringLiteral(":/icon/tolvena-32.png")));
    Inicios.Instalado();
    Confere("instalado");
    EXPECT_FALSE(QFileInfo::exists(Nosso));
    EXPECT_FALSE(QFileInfo::exists(Dados + QStringLiteral("/applications/") + EntradaTolvena));
}

} // namespace
