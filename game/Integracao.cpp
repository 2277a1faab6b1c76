#include "Integracao.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QString TipoMime = QStringLiteral("application/x-tolvena");
const QString NomeIcone = QStringLiteral("tolvena");
const QString IconeTipo = QStringLiteral("application-x-tolvena");
const QString Entrada = QStringLiteral("tolvena.desktop");

QString PastaXdg(const char* Variavel, const QString& Padrao)
{
    const QString Valor = qEnvironmentVariable(Variavel);
    if (!Valor.isEmpty() && QDir::isAbsolutePath(Valor))
        return Valor;
    return QDir::homePath() + Padrao;
}

QByteArray Ler(const QString& Caminho)
{
    QFile f(Caminho);
    if (!f.exists())
        return {};
    // A file that is there but cannot be read must not be replaced by our lines alone.
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível registrar o tipo de arquivo do Tolvena: falha ao ler \"%1\" (%2).")
                            .arg(Caminho, f.errorString()));
    return f.readAll();
}

// Writes atomically; answers whether the content changed.
bool Gravar(const QString& Caminho, const QByteArray& Conteudo)
{
    if (QFileInfo(Caminho).isFile() && Ler(Caminho) == Conteudo)
        return false;
    if (!QDir().mkpath(QFileInfo(Caminho).absolutePath()))
        throw Exception(QStringLiteral("Não foi possível registrar o tipo de arquivo do Tolvena: a pasta \"%1\" não pôde ser criada.")
                            .arg(QFileInfo(Caminho).absolutePath()));
    QSaveFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(Conteudo) != Conteudo.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível registrar o tipo de arquivo do Tolvena: falha ao gravar \"%1\" (%2).")
                            .arg(Caminho, f.errorString()));
    return true;
}

// Helper tools run as argument lists, never through a shell; missing ones are skipped.
void Executar(const QString& Programa, const QStringList& Argumentos)
{
    const QString Caminho = QStandardPaths::findExecutable(Programa);
    if (Caminho.isEmpty())
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(Caminho, Argumentos);
    p.waitForFinished(30000);
}

QByteArray PacoteMime(const QString& Extensao)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Jogo de Tolvena</comment>\n"
               "    <icon name=\"%2\"/>\n"
               "    <glob pattern=\"*%3\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(TipoMime, IconeTipo, Extensao.toHtmlEscaped())
        .toUtf8();
}

QByteArray EntradaDesktop(const QString& Programa)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tolvena\n"
                          "Comment=Paciência Klondike\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Game;CardGame;\n"
                          "MimeType=%3;\n")
        .arg(ArgumentoExec(Programa), NomeIcone, TipoMime)
        .toUtf8();
}
} // namespace

QString ArgumentoExec(const QString& Programa)
{
    QString Aspas = QStringLiteral("\"");
    for (const QChar c : Programa) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            Aspas += QLatin1Char('\\');
        Aspas += c;
    }
    Aspas += QLatin1Char('"');
    // The Exec value is itself a desktop-file string: its backslashes and control
    // characters are escaped once more, and a literal % is written %%.
    QString Valor;
    for (const QChar c : Aspas) {
        switch (c.unicode()) {
        case '\\': Valor += QStringLiteral("\\\\"); break;
        case '\n': Valor += QStringLiteral("\\n"); break;
        case '\t': Valor += QStringLiteral("\\t"); break;
        case '\r': Valor += QStringLiteral("\\r"); break;
        case '%': Valor += QStringLiteral("%%"); break;
        default: Valor += c;
        }
    }
    return Valor;
}

QString DefinirAplicativoPadrao(const QString& Conteudo, const QString& Tipo, const QString& Entrada)
{
    const QString Secao = QStringLiteral("[Default Applications]");
    const QString Linha = Tipo + QLatin1Char('=') + Entrada;
    QStringList Linhas = Conteudo.split(QLatin1Char('\n'));
    if (!Linhas.isEmpty() && Linhas.last().isEmpty())
        Linhas.removeLast();
    bool NaSecao = false;
    qsizetype FimDaSecao = -1;
    for (qsizetype i = 0; i < Linhas.size(); ++i) {
        const QString Aparada = Linhas[i].trimmed();
        if (Aparada.startsWith(QLatin1Char('['))) {
            if (NaSecao)
                break;
            NaSecao = Aparada == Secao;
            if (NaSecao)
                FimDaSecao = i + 1;
            continue;
        }
        if (!NaSecao)
            continue;
        if (Aparada.section(QLatin1Char('='), 0, 0).trimmed() == Tipo) {
            Linhas[i] = Linha;
            return Linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        if (!Aparada.isEmpty())
            FimDaSecao = i + 1;
    }
    if (FimDaSecao < 0) {
        if (!Linhas.isEmpty() && !Linhas.last().trimmed().isEmpty())
            Linhas << QString();
        Linhas << Secao << Linha;
    } else {
        Linhas.insert(FimDaSecao, Linha);
    }
    return Linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString PastaDeDados() { return PastaXdg("XDG_DATA_HOME", QStringLiteral("/.local/share")); }
QString PastaDeConfiguracao() { return PastaXdg("XDG_CONFIG_HOME", QStringLiteral("/.config")); }

void RegistrarTipoDeArquivo(const QString& Extensao, const QString& Programa)
{
    const QString Ext = Extensao.startsWith(QLatin1Char('.')) ? Extensao : QLatin1Char('.') + Extensao;
    const QString Dados = PastaDeDados();

    const QString PastaMime = Dados + QStringLiteral("/mime");
    const bool MimeMudou = Gravar(PastaMime + QStringLiteral("/packages/tolvena.xml"), PacoteMime(Ext));
    // The caches are rebuilt only when something changed or they are missing: every start
    // rewrites the registration, but need not pay for two helper programs each time.
    if (MimeMudou || !QFileInfo::exists(PastaMime + QStringLiteral("/mime.cache")))
        Executar(QStringLiteral("update-mime-database"), {PastaMime});

    for (int Tamanho : {32, 64, 256}) {
        const QByteArray Png = Ler(QStringLiteral(":/icon/tolvena-%1.png").arg(Tamanho));
        const QString Pasta = Dados + QStringLiteral("/icons/hicolor/%1x%1").arg(Tamanho);
        Gravar(Pasta + QStringLiteral("/apps/%1.png").arg(NomeIcone), Png);
        Gravar(Pasta + QStringLiteral("/mimetypes/%1.png").arg(IconeTipo), Png);
    }

    const QString PastaAplicativos = Dados + QStringLiteral("/applications");
    const bool EntradaMudou = Gravar(PastaAplicativos + QLatin1Char('/') + Entrada, EntradaDesktop(Programa));
    if (EntradaMudou || !QFileInfo::exists(PastaAplicativos + QStringLiteral("/mimeinfo.cache")))
        Executar(QStringLiteral("update-desktop-database"), {PastaAplicativos});

    const QString MimeApps = PastaDeConfiguracao() + QStringLiteral("/mimeapps.list");
    const QString Atual = QString::fromUtf8(Ler(MimeApps));
    Gravar(MimeApps, DefinirAplicativoPadrao(Atual, TipoMime, Entrada).toUtf8());
}
