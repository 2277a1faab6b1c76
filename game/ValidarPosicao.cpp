// The position text's checks for the window and the thumbnailer, answered by the rules:
// a line's characters become the bytes the rules read, one for one, and a refusal is
// told with the line's own characters where it quotes them.

#include "ValidarPosicao.h"

#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TextoPosicao.h"

#include <optional>
#include <string>
#include <vector>

namespace {
// A file's text is Latin-1, one byte a character. Any other character, which only a text
// the program made could hold, names no card and is no digit; "?" is neither either, and
// keeps every later character at its place.
std::string Bytes(QStringView Linha)
{
    return Linha.toLatin1().toStdString();
}

QString ParaTexto(const std::string& Utf8)
{
    return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}
} // namespace

QStringList CodigosDaLinha(const QString& Linha)
{
    const std::string b = Bytes(Linha);
    QStringList Codigos;
    for (const std::string_view Codigo : regras::CodigosDaLinha(b))
        Codigos << Linha.mid(Codigo.data() - b.data(), static_cast<qsizetype>(Codigo.size()));
    return Codigos;
}

MetadesDaColuna DividirColuna(const QString& Linha)
{
    const std::string b = Bytes(Linha);
    const regras::TMetadesDaColuna Metades = regras::DividirColuna(b);
    auto Parte = [&](std::string_view v) {
        return v.empty() ? QString() : Linha.mid(v.data() - b.data(), static_cast<qsizetype>(v.size()));
    };
    return { Parte(Metades.Fechada), Parte(Metades.Aberta) };
}

void ValidarPosicao(const TStringList& Lista)
{
    // The lines past the last one a position has are never read.
    const int Contadas = std::min(Lista.Count(), regras::LinhasDaPosicao);
    std::vector<std::string> Linhas;
    Linhas.reserve(static_cast<std::size_t>(Contadas));
    for (int i = 0; i < Contadas; ++i)
        Linhas.push_back(Bytes(Lista[i]));
    const std::vector<std::string_view> Vistas(Linhas.begin(), Linhas.end());
    const std::optional<regras::TRecusa> Recusa = regras::RecusaDaPosicao(Vistas);
    if (!Recusa)
        return;
    QString Mensagem = ParaTexto(Recusa->Antes);
    if (Recusa->LinhaCitada > 0) {
        const QString Citada = Lista[Recusa->LinhaCitada - 1].mid(
            static_cast<qsizetype>(Recusa->Inicio), static_cast<qsizetype>(Recusa->Tamanho));
        Mensagem += Recusa->Excerto ? Excerpt(Citada) : Citada;
    }
    throw Exception(Mensagem + ParaTexto(Recusa->Depois));
}
