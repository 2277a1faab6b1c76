// The registration's files: written only when their content changes and always whole, read
// only when they are plain files of a sane size, and removed when they would leave a dead
// launcher or hide an installed copy. The same names are where a menu editor or the user
// puts their own copies, or changes ours in place: only a file still exactly as this
// program wrote it is replaced or removed.

#include "Integracao.h"

#include "Exceptions.h"
#include "Files.h"
#include "IntegracaoCaches.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString TipoMime = QStringLiteral("application/x-tolvena");
const QString IconeTipo = QStringLiteral("application-x-tolvena");
const QString Entrada = IdDoAplicativo + QStringLiteral(".desktop");
const QString EntradaAntiga = QStringLiteral("tolvena.desktop");
const QString IconeAntigo = QStringLiteral("tolvena");
// Marks the entries this program writes per user, followed by a digest of the rest of the
// entry: one a menu editor copied from the installed entry has no mark, and one it changed
// in place keeps the mark but no longer matches its digest. Neither is ours. Versions before
// the digest wrote the mark alone.
const QByteArray MarcaPorUsuario = "X-Tolvena-Registro=por-usuario";
const int TamanhosDeIcone[] = { 32, 64, 256 };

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
            throw Exception(
                QStringLiteral("Não foi possível registrar o tipo de arquivo do Tolvena: %1").arg(FPrimeira));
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

bool Existe(const QString& Caminho)
{
    return QFileInfo(Caminho).isSymLink() || QFileInfo::exists(Caminho);
}

bool Remover(const QString& Caminho, TFalhas& Falhas)
{
    if (!Existe(Caminho))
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
        return ::access(NativeFileName(c).constData(), W_OK) != 0
            && (errno == EACCES || errno == EROFS || errno == EPERM);
    };
    if (Alvo.exists() && Recusa(Alvo.absoluteFilePath()))
        return true;
    QDir Pasta = Alvo.absoluteDir();
    while (!Pasta.exists() && Pasta.cdUp()) { }
    return Recusa(Pasta.absolutePath());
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
                                 : QStandardPaths::findExecutable(Programa,
                                     { QStringLiteral("/usr/local/games"), QStringLiteral("/usr/games") });
    }
    const QFileInfo Info(Programa);
    return Info.isAbsolute() && Info.isFile() && Info.isExecutable() ? Programa : QString();
}

// A dead launcher for every desktop: its program given by an absolute path where nothing
// is. A bare name is never judged here: this start's PATH (a minimal environment, without
// ~/.local/bin) need not be the desktop session's.
bool Morta(const QByteArray& Conteudo)
{
    const QString Programa = ProgramaDoExec(ValorNaEntrada(Conteudo, "Exec"));
    if (!QDir::isAbsolutePath(Programa))
        return false;
    struct stat Info { };
    return ::stat(NativeFileName(Programa).constData(), &Info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

using TNosso = std::function<bool(const QByteArray&)>;

// Writes Caminho where nothing is, or over what Nosso recognises as this program's; a file
// that cannot be read is not known to be ours either.
bool GravarSeNosso(const QString& Caminho, const QByteArray& Conteudo, const TNosso& Nosso, TFalhas& Falhas)
{
    if (Existe(Caminho)) {
        const std::optional<QByteArray> Atual = Ler(Caminho);
        if (!Atual || !Nosso(*Atual))
            return false;
    }
    return Gravar(Caminho, Conteudo, Falhas);
}

bool RemoverSeNosso(const QString& Caminho, const TNosso& Nosso, TFalhas& Falhas)
{
    const std::optional<QByteArray> Atual = Ler(Caminho);
    return Atual && Nosso(*Atual) && Remover(Caminho, Falhas);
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

QByteArray IconeEmbutido(int Tamanho)
{
    return Recurso(QStringLiteral(":/icon/tolvena-%1.png").arg(Tamanho));
}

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

QByteArray LinhaDaMarca(const QByteArray& Resto)
{
    return MarcaPorUsuario + ' ' + QCryptographicHash::hash(Resto, QCryptographicHash::Sha256).toHex();
}

// The per-user entry for Programa, with the mark after its Exec: the digest of the rest, or,
// as versions before the digest wrote it, the mark alone.
QByteArray EntradaDesktop(const QString& Programa, bool ComResumo = true)
{
    const QByteArray Texto = Recurso(QStringLiteral(":/desktop/") + Entrada);
    QList<QByteArray> Linhas = Texto.split('\n');
    // The first Exec is the main group's; actions, should the entry gain some, keep theirs.
    for (qsizetype i = 0; i < Linhas.size(); ++i) {
        if (Linhas[i].startsWith("Exec=")) {
            Linhas[i] = "Exec=" + ArgumentoExec(Programa).toUtf8() + " %f";
            Linhas.insert(i + 1, ComResumo ? LinhaDaMarca(Linhas.join('\n')) : MarcaPorUsuario);
            break;
        }
    }
    return Linhas.join('\n');
}

// An entry at our id is ours while it is byte for byte as we wrote it: its mark's digest
// matches the rest of it, or, without a digest, it is what an earlier version wrote for
// the program it starts (those versions wrote this same text, but for the mark).
// Dead or not, any other entry is the user's.
bool EntradaNossa(const QByteArray& Conteudo)
{
    const qsizetype Inicio = Conteudo.indexOf('\n' + MarcaPorUsuario) + 1;
    const qsizetype Fim = Conteudo.indexOf('\n', Inicio);
    if (Inicio == 0 || Fim < 0)
        return false;
    const QByteArray Linha = Conteudo.mid(Inicio, Fim - Inicio);
    if (Linha == MarcaPorUsuario)
        return Conteudo == EntradaDesktop(ProgramaDoExec(ValorNaEntrada(Conteudo, "Exec")), false);
    return Linha == LinhaDaMarca(Conteudo.left(Inicio) + Conteudo.mid(Fim + 1));
}

// What the first version wrote per user, under the old name and without a mark.
QByteArray EntradaDaPrimeiraVersao(const QString& Programa)
{
    return "[Desktop Entry]\nType=Application\nName=Tolvena\nComment=Paciência Klondike\nExec="
        + ArgumentoExec(Programa).toUtf8()
        + " %f\nIcon=tolvena\nTerminal=false\nCategories=Game;CardGame;\nMimeType=application/x-tolvena;\n";
}

bool EntradaAntigaNossa(const QByteArray& Conteudo)
{
    return Conteudo == EntradaDaPrimeiraVersao(ProgramaDoExec(ValorNaEntrada(Conteudo, "Exec")));
}

TNosso PacoteNosso(const QString& Extensao)
{
    return [Pacote = PacoteMime(Extensao)](const QByteArray& Conteudo) { return Conteudo == Pacote; };
}

// The first version's entry goes when its program is gone or is this one (our id replaces
// it); one that still starts another copy is that copy's business, and one the user changed
// is the user's.
void LimparEntradaAntiga(
    const QString& Dados, const QString& Extensao, const QString& Programa, TMudancas& Mudou, TFalhas& Falhas)
{
    // Earlier versions wrote the same package text under the old name.
    Mudou.Mime |= RemoverSeNosso(
        Dados + QStringLiteral("/mime/packages/tolvena.xml"), PacoteNosso(Extensao), Falhas);
    const QString Caminho = Dados + QStringLiteral("/applications/") + EntradaAntiga;
    const std::optional<QByteArray> Antiga = Ler(Caminho);
    if (!Antiga || !EntradaAntigaNossa(*Antiga))
        return;
    if (!Morta(*Antiga) && !MesmoPrograma(ProgramaDaEntrada(*Antiga), Programa))
        return;
    Mudou.Aplicativos |= Remover(Caminho, Falhas);
    for (int Tamanho : TamanhosDeIcone)
        RemoverSeNosso(Icone(Dados, Tamanho, QStringLiteral("apps"), IconeAntigo), Embutido, Falhas);
}

// An installed copy brings its own entry, type and icons: per-user ones of ours would only
// hide them, and outlive a build folder they point into.
void RemoverCopiasDoUsuario(const QString& Dados, const QString& Extensao, TMudancas& Mudou, TFalhas& Falhas)
{
    Mudou.Aplicativos
        |= RemoverSeNosso(Dados + QStringLiteral("/applications/") + Entrada, EntradaNossa, Falhas);
    Mudou.Mime |= RemoverSeNosso(
        Dados + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo), PacoteNosso(Extensao), Falhas);
    for (int Tamanho : TamanhosDeIcone) {
        RemoverSeNosso(Icone(Dados, Tamanho, QStringLiteral("apps"), IdDoAplicativo), Embutido, Falhas);
        RemoverSeNosso(Icone(Dados, Tamanho, QStringLiteral("mimetypes"), IconeTipo), Embutido, Falhas);
    }
}

void GravarCopiasDoUsuario(
    const QString& Dados, const QString& Extensao, const QString& Programa, TMudancas& Mudou, TFalhas& Falhas)
{
    const QString Pacote = Dados + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo);
    Mudou.Mime |= GravarSeNosso(Pacote, PacoteMime(Extensao), PacoteNosso(Extensao), Falhas);
    for (int Tamanho : TamanhosDeIcone) {
        const QByteArray Png = IconeEmbutido(Tamanho);
        GravarSeNosso(Icone(Dados, Tamanho, QStringLiteral("apps"), IdDoAplicativo), Png, Embutido, Falhas);
        GravarSeNosso(Icone(Dados, Tamanho, QStringLiteral("mimetypes"), IconeTipo), Png, Embutido, Falhas);
    }
    Mudou.Aplicativos |= GravarSeNosso(
        Dados + QStringLiteral("/applications/") + Entrada, EntradaDesktop(Programa), EntradaNossa, Falhas);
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
        TemPacote = TemPacote
            || QFileInfo(Pasta + QStringLiteral("/mime/packages/%1.xml").arg(IdDoAplicativo)).isFile();
        // The first entry of the id in the search order is the one a desktop shows.
        if (!Instalada)
            Instalada = Ler(Pasta + QStringLiteral("/applications/") + Entrada);
    }
    return TemPacote && Instalada && MesmoPrograma(ProgramaDaEntrada(*Instalada), Programa);
}

void RegistrarTipoDeArquivo(const QString& Extensao, const QString& Programa)
{
    const QString Ext = Extensao.startsWith(QLatin1Char('.')) ? Extensao : QLatin1Char('.') + Extensao;
    const QString Dados = PastaDeDados();
    TFalhas Falhas;
    TMudancas Mudou;

    LimparEntradaAntiga(Dados, Ext, Programa, Mudou, Falhas);
    const bool Instalado = InstaladoNoSistema(Programa);
    if (Instalado)
        RemoverCopiasDoUsuario(Dados, Ext, Mudou, Falhas);
    else
        GravarCopiasDoUsuario(Dados, Ext, Programa, Mudou, Falhas);
    AtualizarCaches(Dados, Mudou, Instalado ? QString() : Entrada, Falhas.Houve());
    DefinirPadraoDoUsuario(Falhas);
    Falhas.Relatar();
}
