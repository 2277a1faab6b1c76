// The position text: the whole table in 14 lines of two-character card codes. It serves
// the position files, the undo snapshots and the starting position.

#include "uTolvena.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TextoPosicao.h"
#include "ValidarPosicao.h"

QString TfrmTolvena::CodigoCarta(const TCarta* Carta)
{
    return QString::fromStdString(regras::Codigo(Carta->Identidade()));
}

QString TfrmTolvena::ValorDoCodigo(QChar Caractere)
{
    // A rank character names a card with any suit digit after it.
    const std::optional<regras::TCartaId> Carta
        = regras::CartaDoCodigo(QString(Caractere).toLatin1().append('0').toStdString());
    return Carta ? TCarta::ValorDaOrdem(Carta->Ordem) : QString();
}

void TfrmTolvena::EscreverPosicao(TStringList& Lista) const
{
    // The table as the rules hold a position, which they write.
    regras::TPosicao Posicao;
    Posicao.Curingas = FBaralho->CuringaCount();
    for (int m = 0; m < regras::MontesNaMesa; ++m) {
        const TMonte* Monte = MonteDaMesa(static_cast<regras::TMonteId>(m));
        std::vector<regras::TCartaNaMesa>& Cartas = Posicao.Montes[static_cast<std::size_t>(m)];
        for (int i = 0; i < Monte->Count(); ++i)
            Cartas.push_back({ Monte->Cartas(i)->Identidade(), Monte->Cartas(i)->FaceParaCima() });
    }
    Lista.Clear();
    for (const std::string& Linha : regras::EscreverLinhas(Posicao))
        Lista.Add(QString::fromStdString(Linha));
}

TCarta* TfrmTolvena::CartaDoCodigo(const QString& Codigo) const
{
    return FBaralho->Procurar(*regras::CartaDoCodigo(Codigo.toLatin1().toStdString()));
}

void TfrmTolvena::LerPosicao(const TStringList& Lista)
{
    // The whole text is checked before the table comes down: a bad text changes nothing.
    ValidarPosicao(Lista);
    // A table the player chose (a file, Restart, Undo) wins over a new deal still sought.
    FJogoNovo.Cancel();

    AplicarDeslizar(false);
    LiberarMesa();
    FBaralho = new TBaralho(this);
    FBaralho->SetCuringaCount(StrToInt(Lista[0]));
    FBaralho->SetParent(this);
    CriarFechadas();
    PrepararCartas();
    for (const QString& Codigo : CodigosDaLinha(Lista[1]))
        CartaDoCodigo(Codigo)->SetMonte(FFechadas);
    CriarAbertas();
    for (const QString& Codigo : CodigosDaLinha(Lista[2])) {
        TCarta* Carta = CartaDoCodigo(Codigo);
        Carta->SetMonte(FMontes[0]);
        Carta->SetFaceParaCima(true);
    }
    for (int i = 1; i <= 7; ++i) {
        CriarColuna(i);
        TMonte* Coluna = FMontes[static_cast<std::size_t>(i)];
        const MetadesDaColuna Metades = DividirColuna(Lista[2 + i]);
        for (const QString& Codigo : CodigosDaLinha(Metades.Fechada))
            CartaDoCodigo(Codigo)->SetMonte(Coluna);
        for (const QString& Codigo : CodigosDaLinha(Metades.Aberta)) {
            TCarta* Carta = CartaDoCodigo(Codigo);
            Carta->SetMonte(Coluna);
            Carta->SetFaceParaCima(true);
        }
    }
    CriarFundacoes();
    for (int i = 1; i <= 4; ++i) {
        for (const QString& Codigo : CodigosDaLinha(Lista[9 + i])) {
            TCarta* Carta = CartaDoCodigo(Codigo);
            Carta->SetMonte(FMontes[static_cast<std::size_t>(7 + i)]);
            Carta->SetFaceParaCima(true);
        }
    }
    AplicarDeslizar(FDeslisarCartas);
    AplicarCantos();
    CursorAposMesaNova();
}

void TfrmTolvena::SalvarArquivo(const QString& NomeArquivo)
{
    TStringList Lista;
    EscreverPosicao(Lista);
    Lista.SaveToFile(NomeArquivo);
}

void TfrmTolvena::AbrirArquivo(const QString& NomeArquivo)
{
    TStringList Lista;
    Lista.LoadFromFile(NomeArquivo, TamanhoMaximoPosicao);
    LerPosicao(Lista);
}

void TfrmTolvena::Salvar1Click(TObject*)
{
    // Proposes the file last chosen with Open, never the name last saved.
    FSaveDialog1->SetFileName(FOpenDialog1->FileName());
    if (FSaveDialog1->Execute())
        SalvarArquivo(FSaveDialog1->FileName());
}

void TfrmTolvena::Abrir1Click(TObject*)
{
    if (!FOpenDialog1->Execute())
        return;
    PushDesfazer();
    AbrirArquivo(FOpenDialog1->FileName());
    GuardarInicio();
    Announce(QStringLiteral("Posição aberta"));
}
