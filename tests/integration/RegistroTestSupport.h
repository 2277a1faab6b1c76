#pragma once
// What the registration tests share: the registration run to its end, the user's folders
// read back as a tree, a desktop entry's values, the desktop's own xdg-mime, a system data
// folder of the test's own, and a disk that fills up after a few bytes.

#include "Integracao.h"
#include "SysUtils.h"
#include "support/DiscoCheio.h"
#include "support/PastasXdg.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <map>

namespace desk {

inline const QString TipoTolvena = QStringLiteral("application/x-tolvena");
inline const QString EntradaTolvena = QStringLiteral("org.tolvena.Tolvena.desktop");

// The registration as the game's start runs it, the desktop's cache tools started without
// waiting; then the wait for them, so that what the test reads next is what they made and
// none outlives the test's folders. It waits when the registration raises too.
inline void Registrar(const QString& Programa)
{
    struct TEspera {
        ~TEspera() { EXPECT_TRUE(QTest::qWaitFor([] { return ProgramsRunning() == 0; }, 30000)); }
    } Espera;
    RegistrarTipoDeArquivo(QStringLiteral("tvn"), Programa);
}

inline std::map<QString, QByteArray> Arvore(const QString& Raiz)
{
    std::map<QString, QByteArray> r;
    QDirIterator it(Raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString Caminho = it.next();
        r[QDir(Raiz).relativeFilePath(Caminho)] = Ler(Caminho);
    }
    return r;
}

inline ::testing::AssertionResult MesmaArvore(const std::map<QString, QByteArray>& a,
                                              const std::map<QString, QByteArray>& b)
{
    QStringList Nomes, Outros;
    for (const auto& [Nome, Conteudo] : a)
        Nomes << Nome;
    for (const auto& [Nome, Conteudo] : b)
        Outros << Nome;
    if (Nomes != Outros)
        return ::testing::AssertionFailure() << Nomes.join(' ').toStdString() << "\n  vs\n" << Outros.join(' ').toStdString();
    QStringList Diferentes;
    for (const auto& [Nome, Conteudo] : a)
        if (b.at(Nome) != Conteudo)
            Diferentes << Nome + QStringLiteral(" (%1 bytes, antes %2)").arg(Conteudo.size()).arg(b.at(Nome).size());
    if (!Diferentes.isEmpty())
        return ::testing::AssertionFailure() << "diferem: " << Diferentes.join(QStringLiteral(", ")).toStdString();
    return ::testing::AssertionSuccess();
}

// The value of a key of the [Desktop Entry] group, still escaped.
inline QString ValorDaEntrada(const QString& Arquivo, const QString& Chave)
{
    bool NoGrupo = false;
    for (const QString& Linha : QString::fromUtf8(Ler(Arquivo)).split(QLatin1Char('\n'))) {
        if (Linha.startsWith(QLatin1Char('[')))
            NoGrupo = Linha == QStringLiteral("[Desktop Entry]");
        else if (NoGrupo && Linha.section(QLatin1Char('='), 0, 0).trimmed() == Chave)
            return Linha.section(QLatin1Char('='), 1).trimmed();
    }
    ADD_FAILURE() << "sem " << Chave.toStdString() << " em " << Arquivo.toStdString();
    return QString();
}

// The desktop's tools, started as the desktop of a session without any desktop brand would.
inline QString Xdg(const TPastasXdg& Pastas, const QStringList& Argumentos, const QString& Sistema = QString())
{
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        Ambiente.remove(QString::fromLatin1(v));
    Ambiente.insert(QStringLiteral("XDG_DATA_HOME"), Pastas.Dados());
    Ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), Pastas.Config());
    Ambiente.insert(QStringLiteral("XDG_DATA_DIRS"),
                    (Sistema.isEmpty() ? Pastas.Dados() : Pastas.Dados() + ':' + Sistema) + QStringLiteral(":/usr/share"));
    QProcess p;
    p.setProcessEnvironment(Ambiente);
    p.start(QStringLiteral("xdg-mime"), Argumentos);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline bool FaltaFerramenta()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty() ||
           QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
}


// A system data folder of the test's own in XDG_DATA_DIRS, where an installed copy's entry
// and MIME package can be put.
class TSistema {
public:
    TSistema() : FDirs("XDG_DATA_DIRS", FRaiz.path()) {}
    QString Pasta() const { return FRaiz.path(); }
    QString Entrada() const { return FRaiz.filePath(QStringLiteral("applications/") + EntradaTolvena); }
    QString Pacote() const { return FRaiz.filePath(QStringLiteral("mime/packages/org.tolvena.Tolvena.xml")); }
    // The installed entry and package, as the install puts them, with Exec naming Programa.
    void Instalar(const QString& Exec) const
    {
        QDir().mkpath(QFileInfo(Entrada()).absolutePath());
        QDir().mkpath(QFileInfo(Pacote()).absolutePath());
        QByteArray Texto = Ler(QStringLiteral(":/desktop/") + EntradaTolvena);
        Texto.replace("Exec=tolvena %f", "Exec=" + Exec.toUtf8() + " %f");
        Gravar(Entrada(), Texto);
        Gravar(Pacote(), Ler(QStringLiteral(":/desktop/org.tolvena.Tolvena.xml")));
    }

private:
    QTemporaryDir FRaiz;
    TVariavel FDirs;
};

} // namespace desk
