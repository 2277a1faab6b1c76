// The desktop's side: the file type registered at every start, and files dropped on the window.

#include "uTolvena.h"

#include "Integracao.h"
#include "SysUtils.h"

void TfrmTolvena::RegistrarExtensao(const QString& Ext)
{
    // The desktop's caches serve other programs only: they are rebuilt while the game goes on.
    // Started at once, not posted: the registration already waits for the first frame, and a
    // close between two steps would leave the files written and the caches never rebuilt.
    RegistrarTipoDeArquivo(Ext, ParamStr(0));
}

namespace {
// From the last "." of the file name itself, the dot included; empty when there is none.
QString Extensao(const QString& Nome)
{
    const qsizetype Ponto = Nome.lastIndexOf(QLatin1Char('.'));
    if (Ponto < 0 || Nome.indexOf(QLatin1Char('/'), Ponto) >= 0)
        return QString();
    QString Ext = Nome.mid(Ponto);
    // Only a to z change case, as the comparison is meant for plain ASCII extensions.
    for (QChar& c : Ext)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return Ext;
}
} // namespace

void TfrmTolvena::WMDropFiles(const std::vector<QString>& Arquivos)
{
    if (Arquivos.empty())
        return;
    // Only the first file is looked at.
    const QString Nome = Arquivos.front();
    if (Extensao(Nome) != QStringLiteral(".TVN"))
        return;
    PushDesfazer();
    AbrirArquivo(Nome);
    GuardarInicio();
    Announce(QStringLiteral("Posição aberta"));
}
