#include "Conector.h"

#include "Geometrics.h"

#include <algorithm>
#include <cstdlib>

TConector::TConector(TComponent* AOwner, TQuadro* AUmQuadro, TQuadro* AOutroQuadro)
    : TKovGraphic(AOwner)
    , FUmQuadro(AUmQuadro)
    , FOutroQuadro(AOutroQuadro)
{
    // The destructor does not run for a constructor that throws, so the box that already
    // took the connector has to let it go here; the bases then free the rest.
    try {
        if (FUmQuadro)
            FUmQuadro->AddConector(this, FUmPonto);
        if (FOutroQuadro)
            FOutroQuadro->AddConector(this, FOutroPonto);
    } catch (...) {
        Desligar();
        throw;
    }
    if (FUmQuadro)
        SetParent(FUmQuadro->Parent());
}

TConector::~TConector()
{
    Desligar();
}

void TConector::SoltarDe(TQuadro* Quadro)
{
    if (Quadro)
        Quadro->Notification(this, TOperation::opRemove);
}

void TConector::Desligar()
{
    SoltarDe(FUmQuadro);
    SoltarDe(FOutroQuadro);
}

void TConector::TrocarQuadro(TQuadro*& Quadro, TQuadro* Value)
{
    if (Value == Quadro)
        return;
    SoltarDe(Quadro);
    Quadro = Value;
}

void TConector::Paint()
{
    TKovGraphic::Paint();
    // Set to nil after construction: there is no second end to draw towards.
    if (!FUmQuadro || !FOutroQuadro)
        return;
    const TPoint A = FUmQuadro->ParaPai(FUmPonto);
    const TPoint B = FOutroQuadro->ParaPai(FOutroPonto);
    TPoint P1 = FUmQuadro->PontoBorda(B);
    TPoint P2 = FOutroQuadro->PontoBorda(A);
    SetBounds(
        std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::abs(P1.X - P2.X) + 1, std::abs(P1.Y - P2.Y) + 1);
    P1 = { P1.X - Left(), P1.Y - Top() };
    P2 = { P2.X - Left(), P2.Y - Top() };
    // The heads come before the connector's own pen is set: they take whatever pen the
    // canvas kept from the previous paint (the default one on the first).
    if (FShowUmaSeta)
        DesenharSeta(P1, P2);
    if (FShowOutraSeta)
        DesenharSeta(P2, P1);
    TCanvas* C = Canvas();
    C->Pen()->Assign(*Pen());
    C->Brush()->Assign(*Brush());
    C->MoveTo(P1.X, P1.Y);
    C->LineTo(P2.X, P2.Y);
}

void TConector::DesenharSeta(TPoint A, TPoint B)
{
    TVetor V;
    V.SetOrigem(A);
    V.SetDestino(B);
    V.SetTamanho(12);
    V.SetAngulo(V.Angulo() + 15);
    const TPoint Q1 = V.Destino();
    V.SetAngulo(V.Angulo() - 30);
    const TPoint Q2 = V.Destino();

    TCanvas* C = Canvas();
    C->MoveTo(V.Origem().X, V.Origem().Y);
    C->LineTo(Q1.X, Q1.Y);
    C->LineTo(Q2.X, Q2.Y);
    C->LineTo(A.X, A.Y);
    C->Brush()->SetStyle(TBrushStyle::bsSolid);
    C->Brush()->SetColor(C->Pen()->Color());
    C->FloodFill((A.X + Q1.X) / 2, (2 * Q1.Y + Q2.Y) / 3, C->Pen()->Color(), TFillStyle::fsBorder);
    C->Brush()->SetStyle(TBrushStyle::bsClear);
}
