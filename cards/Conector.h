#pragma once
// A line between the edges of two boxes, drawn along the line that joins the points it
// holds for them (their centres, refreshed by every paint of either box), with an optional
// filled arrow head at either end. It is a child control of its first box's parent.

#include "unQuadro.h"

class TConector : public TKovGraphic {
public:
    // Joins the connector to both boxes at their point (0, 0). A box that refuses it raises
    // "Ponto de conexão fora da área", and then neither box keeps it.
    TConector(TComponent* AOwner, TQuadro* AUmQuadro, TQuadro* AOutroQuadro);
    // Takes the connector out of both boxes' lists.
    ~TConector() override;

    TPoint UmPonto() const { return FUmPonto; }
    TPoint OutroPonto() const { return FOutroPonto; }
    TQuadro* UmQuadro() const { return FUmQuadro; }
    TQuadro* OutroQuadro() const { return FOutroQuadro; }
    bool ShowUmaSeta() const { return FShowUmaSeta; }
    bool ShowOutraSeta() const { return FShowOutraSeta; }

    // The old box drops the connector; the new one is not told, so its list does not
    // gain it and its paint does not redraw it.
    void SetUmQuadro(TQuadro* Value) { TrocarQuadro(FUmQuadro, Value); }
    void SetOutroQuadro(TQuadro* Value) { TrocarQuadro(FOutroQuadro, Value); }
    void SetShowUmaSeta(bool Value) { FShowUmaSeta = Value; }
    void SetShowOutraSeta(bool Value) { FShowOutraSeta = Value; }
    // Kept only until the next paint of either box, which puts the boxes' centres here.
    void SetUmPonto(TPoint Value) { FUmPonto = Value; }
    void SetOutroPonto(TPoint Value) { FOutroPonto = Value; }

    // Moves the connector's bounds to the two edge points and draws there.
    void Paint() override;

private:
    // The box takes the connector out of its list.
    void SoltarDe(TQuadro* Quadro);
    void Desligar();
    void TrocarQuadro(TQuadro*& Quadro, TQuadro* Value);
    void DesenharSeta(TPoint A, TPoint B);

    TPoint FUmPonto;
    TPoint FOutroPonto;
    TQuadro* FUmQuadro = nullptr;
    TQuadro* FOutroQuadro = nullptr;
    bool FShowUmaSeta = false;
    bool FShowOutraSeta = false;
};
