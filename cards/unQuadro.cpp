#include "unQuadro.h"

#include "Conector.h"
#include "Exceptions.h"
#include "Geometrics.h"

#include <algorithm>

TKovGraphic::TKovGraphic(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , FBrush(std::make_unique<TBrush>())
    , FPen(std::make_unique<TPen>())
{
    FPen->OnChange = [this](TObject*) { Invalidate(); };
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
}

TKovGraphic::~TKovGraphic() = default;

void TKovGraphic::SetBrush(const TBrush* Value)
{
    if (!Value || Value == FBrush.get())
        return;
    FBrush->Assign(*Value);
    Invalidate();
}

void TKovGraphic::SetPen(const TPen* Value)
{
    if (!Value || Value == FPen.get())
        return;
    FPen->Assign(*Value);
    Invalidate();
}

TQuadro::TQuadro(TComponent* AOwner)
    : TKovGraphic(AOwner)
{
    SetBounds(Left(), Top(), 65, 65);
}

TQuadro::~TQuadro()
{
    while (!FConectores.empty()) {
        TConector* C = FConectores.back();
        // Dropped before the free: a connector placed here by SetConector need not name
        // this box, and then its destructor would not take it out of this list.
        std::erase(FConectores, C);
        delete C;
    }
}

void TQuadro::SetText(const QString& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    Invalidate();
}

void TQuadro::SetShowText(bool Value)
{
    if (Value == FShowText)
        return;
    FShowText = Value;
    Invalidate();
}

void TQuadro::SetDependente(bool Value)
{
    if (Value == FDependente)
        return;
    FDependente = Value;
    Invalidate();
}

void TQuadro::DesenharTexto()
{
    if (FText.isEmpty() || !FShowText)
        return;
    TCanvas* C = Canvas();
    const int W = C->TextWidth(FText);
    const int H = C->TextHeight(FText);
    const int X = (Width() - W) / 2;
    const int Y = (Height() - H) / 2;
    TRect R { X, Y, X + W, Y + H };
    if (C->TextHeight(QStringLiteral("|")) < Height()) {
        if (X < 0) {
            R.Left = 1;
            R.Right = Width() - 1;
        }
        // Narrow symmetrically until the point left of the top left corner is inside the
        // shape. A row with no such point would never satisfy that, so the narrowing stops
        // once no width is left, and then nothing is drawn.
        while (R.Left < R.Right && !PontoDentro({ R.Left - 1, R.Top })) {
            ++R.Left;
            --R.Right;
        }
    }
    // The start stays at (X, Y) even when R was narrowed: the clip cuts the text, it is not
    // moved.
    C->TextRect(R, X, Y, FText);
}

TComponent* TQuadro::CriarComponente(const TComponentClass& Classe, TComponent* AOwner)
{
    return Classe(AOwner);
}

void TQuadro::SetConector(int I, TConector* C)
{
    if (I < 0 || I >= ConectorCount())
        throw ERangeError(QStringLiteral("Não existe conector na posição %1").arg(I));
    const auto Posicao = FConectores.begin() + I;
    *Posicao = C;
    if (!C)
        FConectores.erase(Posicao);
}

void TQuadro::AddConector(TConector* C, TPoint P)
{
    if (!PontoDentro(P))
        throw Exception(QStringLiteral("Ponto de conexão fora da área"));
    if (std::find(FConectores.begin(), FConectores.end(), C) == FConectores.end())
        FConectores.push_back(C);
}

void TQuadro::Notification(TComponent* AComponent, TOperation Operation)
{
    TKovGraphic::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // Called from the connector's own destructor, where it is still a TConector.
    TConector* C = dynamic_cast<TConector*>(AComponent);
    if (!C)
        return;
    for (int I = ConectorCount() - 1; I >= 0; --I)
        if (FConectores[static_cast<std::size_t>(I)] == C)
            SetConector(I, nullptr);
}

TPoint TQuadro::PontoBorda(TPoint T)
{
    const TPoint C { (Left() + Left() + Width()) / 2, (Top() + Top() + Height()) / 2 };
    TVetor V;
    V.SetOrigem(C);
    V.SetDestino(T);
    V.SetTamanho(0);
    while (PontoDentro({ V.Destino().X - Left(), V.Destino().Y - Top() }))
        V.SetTamanho(V.Tamanho() + 1);
    return V.Destino();
}

void TQuadro::Paint()
{
    // Every card comes here with an empty list: the loop must stay free for them.
    for (std::size_t I = 0; I < FConectores.size(); ++I) {
        TConector* C = FConectores[I];
        // A connector whose other end was set to nil has nothing to be drawn between.
        if (!C || !C->UmQuadro() || !C->OutroQuadro())
            continue;
        C->SetUmPonto(C->UmQuadro()->Centro());
        C->SetOutroPonto(C->OutroQuadro()->Centro());
        C->Paint();
    }
}

void TQuadro::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseDown(Button, Shift, X, Y);
    // The OnMouseDown handler above may still change Fixo.
    FPontoClique = { X, Y };
    FArrastando = PontoDentro(FPontoClique) && !FDuploClique && !FFixo;
    FDuploClique = false;
}

void TQuadro::MouseMove(TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseMove(Shift, X, Y);
    if (!FArrastando)
        return;
    // The grab point stays under the pointer, but never past the parent's top or left.
    const int NovoLeft = std::max(0, X - FPontoClique.X + Left());
    const int NovoTop = std::max(0, Y - FPontoClique.Y + Top());
    SetLeft(NovoLeft);
    SetTop(NovoTop);
    if (FOnMove)
        FOnMove(this);
}

void TQuadro::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseUp(Button, Shift, X, Y);
    // Fires after every press that started a drag, moved or not. The flag is cleared
    // first so that a handler that frees the box leaves nothing to write afterwards.
    const bool Arrastou = FArrastando;
    FArrastando = false;
    if (Arrastou && FAfterMove)
        FAfterMove(this);
}

void TQuadro::DblClick()
{
    TKovGraphic::DblClick();
    // The press that belongs to the double click must not start a drag.
    FDuploClique = true;
}
