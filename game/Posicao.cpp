// The position text: the whole table in 14 lines of two-character card codes. It serves
// the position files, the undo snapshots and the starting position.

#include "uTolvena.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"
#include "ValidarPosicao.h"

// The rank is one hexadecimal digit and the suit one decimal digit: the ten is A and the king D,
// so the queen of hearts (rank 12, suit 2) becomes C2. CartaDoCodigo goes the other way.
QString TfrmTolvena::CodigoCarta(const TCarta* Carta)
{
    return IntToHex(Carta->Ordem(), 1) + IntToStr(Carta->Naipe());
}

// Letters differ between the two sides: code A is the ten while rank text A is the ace, and code C
// is the queen while text C belongs to rank 0, the joker.
QString TfrmTolvena::ValorDoCodigo(QChar Caractere)
{
    switch (Caractere.unicode()) {
    case '0': return QStringLiteral("C");
    case '1': return QStringLiteral("A");
    case 'A': return QStringLiteral("10");
    case 'B': return QStringLiteral("J");
    case 'C': return QStringLiteral("Q");
    case 'D': return QStringLiteral("K");
    default:
        if (Caractere >= QLatin1Char('2') && Caractere <= QLatin1Char('9'))
            return QString(Caractere);
        return QString();
    }
}

// The line order is fixed, because LerPosicao finds each pile by line index: joker count, stock,
// waste, seven columns, four foundations. Cards go from the bottom of a pile to its top.
void TfrmTolvena::EscreverPosicao(TStringList& Lista) const
{
    auto Codigos = [](const TMonte* Monte, int De, int Ate) {
        QString Linha;
        for (int i = De; i < Ate; ++i)
            Linha += CodigoCarta(Monte->Cartas(i));
        return Linha;
    };
    Lista.Clear();
    Lista.Add(IntToStr(FBaralho->CuringaCount()));
    Lista.Add(Codigos(FFechadas, 0, FFechadas->Count()));
    Lista.Add(Codigos(FMontes[0], 0, FMontes[0]->Count()));
    for (int i = 1; i <= 7; ++i) {
        const TMonte* Coluna = FMontes[static_cast<std::size_t>(i)];
        // Finds the first face-up card, where the two halves meet. With the ace of clubs face down
        // under a face-up queen of diamonds the line is 10#C1; an empty column still gives #.
        int j = 0;
        while (j < Coluna->Count() && !Coluna->Cartas(j)->FaceParaCima())
            ++j;
        Lista.Add(Codigos(Coluna, 0, j) + QLatin1Char('#') + Codigos(Coluna, j, Coluna->Count()));
    }
    for (int i = 8; i <= 11; ++i)
        Lista.Add(Codigos(FMontes[static_cast<std::size_t>(i)], 0, FMontes[static_cast<std::size_t>(i)]->Count()));
}

// Meant for codes from a text that ValidarPosicao has accepted, since the callers use the result
// at once.
TCarta* TfrmTolvena::CartaDoCodigo(const QString& Codigo) const
{
    return FBaralho->Procurar(ValorDoCodigo(Codigo[0]), static_cast<TNaipe>(StrToInt(Codigo.mid(1, 1))));
}

void TfrmTolvena::LerPosicao(const TStringList& Lista)
{
    // The whole text is checked before the table comes down: a bad text changes nothing.
    ValidarPosicao(Lista);

    // Needs the old piles, so it comes before LiberarMesa; the sliding setting returns at the end,
    // once all the new piles exist.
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
        // Column 1 is Lista[3], the fourth line, and column 7 is Lista[9]. Codes are placed in
        // reading order, so the last one ends on top.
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
    // The snapshot must be taken while the old table still stands. GuardarInicio is reached only
    // if the file was read and accepted.
    PushDesfazer();
    AbrirArquivo(FOpenDialog1->FileName());
    GuardarInicio();
}
