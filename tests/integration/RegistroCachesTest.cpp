// The desktop's caches after a start whose cache tool failed, or was let go at the game's
// end: the next start finds them older than the files of ours they are made from, and has
// them rebuilt; caches newer than those files are left alone.

#include "Integracao.h"
#include "RegistroTestSupport.h"

#include <QDirIterator>
#include <QFile>

#include <ctime>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>

using namespace desk;

namespace {

// Stand-ins for the desktop's cache tools, first on PATH: each notes its run and, unless
// told to fail, makes its cache where the real tool does.
class TFerramentas {
public:
    TFerramentas()
    {
        Criar("update-mime-database", "mime.cache");
        Criar("update-desktop-database", "mimeinfo.cache");
    }
    void Falhar(bool Sim)
    {
        if (Sim)
            Gravar(FPasta.filePath(QStringLiteral("falha")), "");
        else
            QFile::remove(FPasta.filePath(QStringLiteral("falha")));
    }
    // The tools run since the last call, by name: they run side by side, in no set order.
    QStringList Rodadas()
    {
        const QString Registro = FPasta.filePath(QStringLiteral("rodadas"));
        QStringList r = QString::fromUtf8(QFileInfo::exists(Registro) ? Ler(Registro) : QByteArray())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QFile::remove(Registro);
        r.sort();
        return r;
    }

private:
    void Criar(const char* Nome, const char* Cache)
    {
        const QString Script = FPasta.filePath(QString::fromLatin1(Nome));
        Gravar(Script, QStringLiteral("#!/bin/sh\necho %1 >> '%2/rodadas'\n[ -e '%2/falha' ] && exit 1\n: > \"$1/%3\"\n")
                           .arg(QString::fromLatin1(Nome), FPasta.path(), QString::fromLatin1(Cache))
                           .toUtf8());
        QFile::setPermissions(Script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir FPasta;
    TVariavel FCaminho{"PATH", FPasta.path() + QStringLiteral(":/usr/bin:/bin")};
};

// Every file and folder under Raiz as made an hour ago: the caches as fresh as what they
// were made from, as some earlier start left them.
void Envelhecer(const QString& Raiz)
{
    const timespec Antes[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    QDirIterator it(Raiz, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(it.next()).constData(), Antes, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(RegistroCaches, CacheMaisVelhoQueNossosArquivosEReconstruido)
{
    // The second start writes one of our files anew (the entry for a program that moved,
    // the package the user deleted) or removes them beside an installed copy, and its tools
    // fail; the third start, with the tools working again, finds the caches as the second
    // left them.
    struct Caso {
        const char* Nome;
        QString Programa;
        bool SemPacote;
        bool Instalado;
        QStringList Refeitos;
    };
    const QString Outro = QStringLiteral("/opt/outro lugar/tolvena");
    const Caso Casos[] = {
        {"a entrada mudou", Outro, false, false, {QStringLiteral("update-desktop-database")}},
        {"o pacote faltava", ParamStr(0), true, false, {QStringLiteral("update-mime-database")}},
        {"os dois", Outro, true, false,
         {QStringLiteral("update-desktop-database"), QStringLiteral("update-mime-database")}},
        // Only the MIME cache is made from a folder our files left.
        {"removidos ao lado da copia instalada", ParamStr(0), false, true, {QStringLiteral("update-mime-database")}},
        {"nada mudou", ParamStr(0), false, false, {}},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        TVariavel SemSistema("XDG_DATA_DIRS", QStringLiteral("/nenhuma"));
        TFerramentas Ferramentas;
        Registrar(ParamStr(0));
        ASSERT_EQ(Ferramentas.Rodadas(),
                  (QStringList{QStringLiteral("update-desktop-database"), QStringLiteral("update-mime-database")}));
        if (c.SemPacote) {
            ASSERT_TRUE(QFile::remove(Pastas.Dados() + QStringLiteral("/mime/packages/org.tolvena.Tolvena.xml")));
        }
        Envelhecer(Pastas.Dados());
        std::optional<TSistema> Sistema;
        if (c.Instalado) {
            Sistema.emplace();
            Sistema->Instalar(ParamStr(0));
        }

        Ferramentas.Falhar(true);
        Registrar(c.Programa);
        EXPECT_EQ(Ferramentas.Rodadas().size(), c.Instalado ? 2 : c.Refeitos.size()) << "a que falha";
        Ferramentas.Falhar(false);
        Registrar(c.Programa);
        EXPECT_EQ(Ferramentas.Rodadas(), c.Refeitos) << "a seguinte";
        Registrar(c.Programa);
        EXPECT_EQ(Ferramentas.Rodadas(), QStringList()) << "com os caches em dia";
    }
}

} // namespace
