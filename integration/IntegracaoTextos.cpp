// The texts of the registration: the Exec value both ways, the user's mimeapps.list edited
// as bytes, and the XDG folders.

#include "Integracao.h"

#include "Files.h"

#include <QDir>
#include <QStringList>

#include <optional>

namespace {
QString PastaXdg(const char* Variavel, const QString& Padrao)
{
    const QString Valor = qEnvironmentVariable(Variavel);
    if (!Valor.isEmpty() && QDir::isAbsolutePath(Valor))
        return Valor;
    return QDir::homePath() + Padrao;
}

// The desktop-file string escapes undone; empty when one is not valid.
std::optional<QString> SemEscapesDeString(const QString& Valor)
{
    QString Texto;
    for (qsizetype i = 0; i < Valor.size(); ++i) {
        if (Valor[i] != QLatin1Char('\\')) {
            Texto += Valor[i];
            continue;
        }
        if (++i == Valor.size())
            return std::nullopt;
        switch (Valor[i].unicode()) {
        case 's': Texto += QLatin1Char(' '); break;
        case 'n': Texto += QLatin1Char('\n'); break;
        case 't': Texto += QLatin1Char('\t'); break;
        case 'r': Texto += QLatin1Char('\r'); break;
        case '\\': Texto += QLatin1Char('\\'); break;
        default: return std::nullopt;
        }
    }
    return Texto;
}

// A byte-order mark some editors put before the first line hides nothing from us.
QByteArray SemMarcaDeOrdem(const QByteArray& Linha, qsizetype Indice)
{
    return Indice == 0 && Linha.startsWith(Utf8ByteOrderMark) ? Linha.mid(Utf8ByteOrderMark.size()) : Linha;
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

QString ProgramaDoExec(const QString& Valor)
{
    const std::optional<QString> Texto = SemEscapesDeString(Valor);
    if (!Texto)
        return QString();
    QString Programa;
    qsizetype i = 0;
    if (Texto->startsWith(QLatin1Char('"'))) {
        for (i = 1; i < Texto->size() && (*Texto)[i] != QLatin1Char('"'); ++i) {
            if ((*Texto)[i] == QLatin1Char('\\') && i + 1 < Texto->size())
                ++i;
            Programa += (*Texto)[i];
        }
        if (i == Texto->size())
            return QString();
    } else {
        Programa = Texto->section(QLatin1Char(' '), 0, 0);
    }
    return Programa.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString ValorNaEntrada(const QByteArray& Entrada, const QByteArray& Chave)
{
    bool NoGrupo = false;
    const QList<QByteArray> Linhas = Entrada.split('\n');
    for (qsizetype i = 0; i < Linhas.size(); ++i) {
        const QByteArray Linha = SemMarcaDeOrdem(Linhas[i], i).trimmed();
        if (Linha.startsWith('['))
            NoGrupo = Linha == "[Desktop Entry]";
        else if (NoGrupo && Linha.startsWith(Chave) && Linha.mid(Chave.size()).trimmed().startsWith('='))
            return QString::fromUtf8(Linha.mid(Linha.indexOf('=') + 1).trimmed());
    }
    return QString();
}

QByteArray DefinirAplicativoPadrao(
    const QByteArray& Conteudo, const QByteArray& Tipo, const QByteArray& Entrada)
{
    const QByteArray Linha = Tipo + '=' + Entrada;
    QList<QByteArray> Linhas = Conteudo.split('\n');
    // The last element is what follows the final newline: nothing, or an unfinished line.
    if (Linhas.last().isEmpty())
        Linhas.removeLast();
    bool NaSecao = false, Trocou = false;
    qsizetype FimDaSecao = -1; // after the last line of the first [Default Applications]
    bool PrimeiraSecao = false;
    for (qsizetype i = 0; i < Linhas.size(); ++i) {
        const QByteArray Aparada = SemMarcaDeOrdem(Linhas[i], i).trimmed();
        if (Aparada.startsWith('[')) {
            NaSecao = Aparada == "[Default Applications]";
            PrimeiraSecao = NaSecao && FimDaSecao < 0;
            if (PrimeiraSecao)
                FimDaSecao = i + 1;
            continue;
        }
        if (!NaSecao)
            continue;
        // Every line of the type is set, so that a desktop reading the last one agrees.
        if (!Aparada.startsWith('#') && Aparada.left(Aparada.indexOf('=')).trimmed() == Tipo) {
            Linhas[i] = Linhas[i].endsWith('\r') ? Linha + '\r' : Linha;
            Trocou = true;
        }
        if (PrimeiraSecao && !Aparada.isEmpty())
            FimDaSecao = i + 1;
    }
    // A line we add ends like the one before it: a file written on Windows keeps CR LF.
    const auto ComoAAnterior = [&Linhas](const QByteArray& Nova, qsizetype Onde) {
        return Onde > 0 && Linhas[Onde - 1].endsWith('\r') ? Nova + '\r' : Nova;
    };
    if (!Trocou) {
        if (FimDaSecao >= 0) {
            Linhas.insert(FimDaSecao, ComoAAnterior(Linha, FimDaSecao));
        } else {
            if (!Linhas.isEmpty() && !Linhas.last().trimmed().isEmpty())
                Linhas << ComoAAnterior(QByteArray(), Linhas.size());
            Linhas << ComoAAnterior("[Default Applications]", Linhas.size());
            Linhas << ComoAAnterior(Linha, Linhas.size());
        }
    }
    return Linhas.join('\n') + '\n';
}

QString PastaDeDados()
{
    return PastaXdg("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}
QString PastaDeConfiguracao()
{
    return PastaXdg("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QStringList PastasDeDadosDoSistema()
{
    QStringList Pastas;
    const QString Valor = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString& Pasta : Valor.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(Pasta))
            Pastas << Pasta;
    if (Pastas.isEmpty())
        Pastas << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    return Pastas;
}
