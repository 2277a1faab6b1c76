// The registration's files: written only when their content changes and always whole, read
// only when they are plain files of a sane size, and removed when they would leave a dead
// launcher or hide an installed copy.

#include "Integracao.h"

#include "Exceptions.h"
#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {
const QString TipoMime = QStringLiteral("application/x-tolvena");
const QString IconeTipo = QStringLiteral("application-x-tolvena");
const QString Entrada = IdDoAplicativo + QStringLiteral(".desktop");
const QString EntradaAntiga = QStringLiteral("tolvena.desktop");
const QString IconeAntigo = QStringLiteral("tolvena");
// Marks the entries this program wrote per user, so that one a menu editor copied from the
// installed entry to hide or change it is never taken for ours.
const QByteArray Marca = "X-Tolvena-Registro=por-usuario";
const int TamanhosDeIcone[] = {32, 64, 256};

// Far beyond any real mimeapps.list or desktop entry, and still cheap to hold.
constexpr qint64 LimiteDeLeitura = 1 << 20;

std::optional<QByteArray> Ler(const QString& Caminho)
{
    const TFileContents c = ReadRegularFile(Caminho, LimiteDeLeitura);
    if (c.Error != TReadError::None)
        return std::nullopt;
    return c.Bytes;
}

// The failures of one registration; the first is reported once every step has been tried.
class TFalhas {
public:
    void Anotar(const QString& Texto)
    {
        if (FPrimeira.isEmpty())
            FPrimeira = Texto;
    }
    bool Houve() const { return !FPrimeira.isEmpty(); }
    void Relatar() const
    {
        if (!FPrimeira.isEmpty())
            throw Exception(QStringLiteral("Não foi possível registrar o tipo de arquivo do Tolvena: %1").arg(FPrimeira));
    }

private:
    QString FPrimeira;
};

// Writes only what differs, so every start after the first touches nothing; answers
// whether the file changed.
bool Gravar(const QString& Caminho, const QByteArray& Conteudo, TFalhas& Falhas)
{
    if (Ler(Caminho) == Conteudo)
        return false;
    const QString Pasta = QFileInfo(Caminho).absolutePath();
    if (!QDir().mkpath(Pasta)) {
        Falhas.Anotar(QStringLiteral("a pasta \"%1\" não pôde ser criada.").arg(Pasta));
        return false;
    }
    const QString Erro = WriteFileAtomically(Caminho, Conteudo);
    if (!Erro.isEmpty()) {
        Falhas.Anotar(QStringLiteral("falha ao gravar \"%1\" (%2).").arg(Caminho, Erro));
        return false;
    }
    return true;
}

bool Remover(const QString& Caminho, TFalhas& Falhas)
{
    if (!QFileInfo(Caminho).isSymLink() && !QFileInfo::exists(Caminho))
        return false;
    if (::unlink(NativeFileName(Caminho).constData()) == 0 || errno == ENOENT)
        return true;
    Falhas.Anotar(QStringLiteral("falha ao apagar \"%1\".").arg(Caminho));
    return false;
}

// Whether a write of Caminho is refused for want of rights: a read-only file, folder or
// mount, or a link into one. Follows links as the atomic write does.
bool SomenteLeitura(const QString& Caminho)
{
    QFileInfo Alvo(Caminho);
    for (int Saltos = 0; Alvo.isSymLink() && Saltos < 40; ++Saltos)
        Alvo.setFile(Alvo.symLinkTarget());
    const auto Recusa = [](const QString& c) {
        return ::access(NativeFileName(c).constData(), W_OK) != 0 &&
               (errno == EACCES || errno == EROFS || errno == EPERM);
    };
    if (Alvo.exists() && Recusa(Alvo.absoluteFilePath()))
        return true;
    QDir Pasta = Alvo.absoluteDir();
    while (!Pasta.exists() && Pasta.cdUp()) {
    }
    return Recusa(Pasta.absolutePath());
}

// Helper tools run as argument lists, never through a shell; missing ones are skipped.
void Executar(const QString& Programa, const QStringList& Argumentos, const TExecutor& Executor)
{
    const QString Caminho = QStandardPaths::findExecutable(Programa);
    if (Caminho.isEmpty())
        return;
    if (Executor) {
        Executor(Caminho, Argumentos);
        return;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(Caminho, Argumentos);
    p.waitForFinished(30000);
}

// The program an entry's Exec names, found as a desktop would: through PATH when it is a
// bare name. Empty when it names none or none is there.
QString ProgramaDaEntrada(const QByteArray& Conteudo)
{
    const QString Programa = ProgramaDoExec(ValorNaEntrada(Conteudo, "Exec"));
    if (Programa.isEmpty())
        return QString();
    if (!Programa.contains(QLatin1Char('/'))) {
        // Debian puts games in /usr/games, which a desktop session's PATH holds but root's
        // and some service managers' do not: look there too, as the session would.
        const QString NoPath = QStandardPaths::findExecutable(Programa);
        return !NoPath.isEmpty() ? NoPath
                                 : QStandardPaths::findExecutable(Programa, {QStringLiteral("/usr/local/games"),
                                                                             QStringLiteral("/usr/games")});
    }
    const QFileInfo Info(Programa);
    return Info.isAbsolute() && Info.isFile() && Info.isExecutable() ? Programa : QString();
}

// An entry whose Exec names a program that is no longer there: a dead launcher.
bool Morta(const QByteArray& Conteudo)
{
    return !ProgramaDoExec(ValorNaEntrada(Conteudo, "Exec")).isEmpty() && ProgramaDaEntrada(Conteudo).isEmpty();
}

bool MesmoPrograma(const QString& a, const QString& b)
{
    const QString Canonico = QFileInfo(a).canonicalFilePath();
    return !Canonico.isEmpty() && Canonico == QFileInfo(b).canonicalFilePath();
}

QByteArray Recurso(const QString& Nome)
{
    QFile f(Nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray IconeEmbutido(int Tamanho) { return Recurso(QStringLiteral(":/icon/tolvena-%1.png").arg(Tamanho)); }

bool Embutido(const QByteArray& Conteudo)
{
    for (int Tamanho : TamanhosDeIcone)
        if (IconeEmbutido(Tamanho) == Conteudo)
            return true;
    return false;
}

QString Icone(const QString& Dados, int Tamanho, const QString& Contexto, const QString& Nome)
{
    return Dados + QStringLiteral("/icons/hicolor/%1x%1/%2/%3.png").arg(Tamanho).arg(Contexto, Nome);
}

// The per-user files, made from the same text as the installed ones.
QByteArray PacoteMime(const QString& Extensao)
{
    QByteArray Texto = Recurso(QStringLiteral(":/desktop/%1.xml").arg(IdDoAplicativo));
    return Texto.replace("pattern=\"*.tvn\"", "pattern=\"*" + Extensao.toHtmlEscaped().toUtf8() + '"');
}

QByteArray EntradaDesktop(const QString& Programa)
{
    const QByteArray Texto = Recurso(QStringLiteral(":/desktop/") + Entrada);
    QList<QByteArray> Linhas = Texto.split('\n');
    // The first Exec is the main group's; actions, should the entry gain some, keep theirs.
    for (QByteArray& Linha : Linhas) {
        if (Linha.startsWith("Exec=")) {
            Linha = "Exec=" + ArgumentoExec(Programa).toUtf8() + " %f\n" + Marca;
            break;
        }
    }
    return Linhas.join('\n');
}

struct TMudancas {
    bool Mime = false;
    bool Aplicativos = false;
};

// The entry of earlier versions goes when its program is gone or is this one (our id
// replaces it); one that still starts another copy is that copy's business.
void LimparEntradaAntiga(const QString& Dados, const QString& Programa, TMudancas& Mudou, TFalhas& Falhas)
{
    Mudou.Mime |= Remover(Dados + QStringLiteral("/mime/packages/tolvena.xml"), Falhas);
    const QString Caminho = Dados + QStringLiteral("/applications/") + EntradaAntiga;
    const std::optional<QByteArray> Antiga = Ler(Caminho);
    if (!Antiga || !(Morta(*Antiga) || MesmoPrograma(ProgramaDaEntrada(*Antiga), Programa)))
        return;
    Mudou.Aplicativos |= Remover(Caminho, Falhas);
    for (int Tamanho : TamanhosDeIcone)
        Remover(Icone(Dados, Tamanho, QStringLiteral("apps"), IconeAntigo), Falhas);
}

// An installed copy brings its own entry, type and icons: per-user ones of ours would only
// hide them, and outlive a build folder they point into.
void RemoverCopiasDoUsuario(const QString& Dados, TMudancas& Mudou, TFalhas& Falhas)
{
    const QString Caminho = Dados + QStringLiteral("/applications/") + Entrada;
    if (const std::optional<QByteArray> Nossa = Ler(Caminho))
        if (Nossa->contains(Marca) || Morta(*Nossa))
            Mudou.Aplicativos |= Remover(Caminho, Falhas);
    Mudou.Mime |= Remover(Dados + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo), Falhas);
    for (int Tamanho : TamanhosDeIcone) {
        Remover(Icone(Dados, Tamanho, QStringLiteral("apps"), IdDoAplicativo), Falhas);
        const QString DoTipo = Icone(Dados, Tamanho, QStringLiteral("mimetypes"), IconeTipo);
        if (const std::optional<QByteArray> Png = Ler(DoTipo); Png && Embutido(*Png))
            Remover(DoTipo, Falhas);
    }
}

void GravarCopiasDoUsuario(const QString& Dados, const QString& Extensao, const QString& Programa,
                           TMudancas& Mudou, TFalhas& Falhas)
{
    const QString Pacote = Dados + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo);
    Mudou.Mime |= Gravar(Pacote, PacoteMime(Extensao), Falhas);
    for (int Tamanho : TamanhosDeIcone) {
        const QByteArray Png = IconeEmbutido(Tamanho);
        Gravar(Icone(Dados, Tamanho, QStringLiteral("apps"), IdDoAplicativo), Png, Falhas);
        Gravar(Icone(Dados, Tamanho, QStringLiteral("mimetypes"), IconeTipo), Png, Falhas);
    }
    const QString PastaAplicativos = Dados + QStringLiteral("/applications");
    const QString Nossa = PastaAplicativos + QLatin1Char('/') + Entrada;
    Mudou.Aplicativos |= Gravar(Nossa, EntradaDesktop(Programa), Falhas);
    // A cache missing beside our files is as stale as an old one; but after a refused write
    // the disk is likely full, where the tools would leave empty caches in place of none.
    if (!Falhas.Houve()) {
        Mudou.Mime |= !QFileInfo::exists(Dados + QStringLiteral("/mime/mime.cache"));
        Mudou.Aplicativos |= !QFileInfo::exists(PastaAplicativos + QStringLiteral("/mimeinfo.cache"));
    }
}

// The user's own file: changed only in our one line, and left alone whenever it cannot be
// read whole or may not be written, so that a read-only setup starts without complaint.
void DefinirPadraoDoUsuario(TFalhas& Falhas)
{
    const QString Caminho = PastaDeConfiguracao() + QStringLiteral("/mimeapps.list");
    const TFileContents Atual = ReadRegularFile(Caminho, LimiteDeLeitura);
    if (Atual.Error != TReadError::None && Atual.Error != TReadError::Missing)
        return;
    const QByteArray Novo = DefinirAplicativoPadrao(Atual.Bytes, TipoMime.toUtf8(), Entrada.toUtf8());
    if (Novo == Atual.Bytes || SomenteLeitura(Caminho))
        return;
    Gravar(Caminho, Novo, Falhas);
}
} // namespace

bool InstaladoNoSistema(const QString& Programa)
{
    bool TemPacote = false;
    std::optional<QByteArray> Instalada;
    for (const QString& Pasta : PastasDeDadosDoSistema()) {
        TemPacote = TemPacote || QFileInfo(Pasta + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo)).isFile();
        // The first entry of the id in the search order is the one a desktop shows.
        if (!Instalada)
            Instalada = Ler(Pasta + QStringLiteral("/applications/") + Entrada);
    }
    return TemPacote && Instalada && MesmoPrograma(ProgramaDaEntrada(*Instalada), Programa);
}

void RegistrarTipoDeArquivo(const QString& Extensao, const QString& Programa, const TExecutor& Executor)
{
    const QString Ext = Extensao.startsWith(QLatin1Char('.')) ? Extensao : QLatin1Char('.') + Extensao;
    const QString Dados = PastaDeDados();
    TFalhas Falhas;
    TMudancas Mudou;

    LimparEntradaAntiga(Dados, Programa, Mudou, Falhas);
    if (InstaladoNoSistema(Programa))
        RemoverCopiasDoUsuario(Dados, Mudou, Falhas);
    else
        GravarCopiasDoUsuario(Dados, Ext, Programa, Mudou, Falhas);
    // The caches are rebuilt only when something changed: every start goes through the
    // registration, but need not pay for two helper programs each time.
    if (Mudou.Mime && QFileInfo(Dados + QStringLiteral("/mime/packages")).isDir())
        Executar(QStringLiteral("update-mime-database"), {Dados + QStringLiteral("/mime")}, Executor);
    if (Mudou.Aplicativos && QFileInfo(Dados + QStringLiteral("/applications")).isDir())
        Executar(QStringLiteral("update-desktop-database"), {Dados + QStringLiteral("/applications")}, Executor);

    DefinirPadraoDoUsuario(Falhas);
    Falhas.Relatar();
}
