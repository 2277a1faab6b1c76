// Undo and restart: both rebuild the table from a position text.

#include "uTolvena.h"

#include "StackStrings.h"

void TfrmTolvena::PushDesfazer()
{
    // Every change of the table is preceded by its snapshot.
    MesaMudou();
    TStringList Posicao;
    EscreverPosicao(Posicao);
    FDesfazer->Push(Posicao);
}

void TfrmTolvena::GuardarInicio()
{
    EscreverPosicao(*FInicio);
}

void TfrmTolvena::Reiniciar()
{
    // Pushed first, so the restart itself can be undone.
    PushDesfazer();
    LerPosicao(*FInicio);
}

void TfrmTolvena::Reiniciar1Click(TObject*)
{
    Reiniciar();
    Announce(QStringLiteral("Jogo reiniciado"));
}

void TfrmTolvena::Desfazer1Click(TObject*)
{
    std::unique_ptr<TStringList> Posicao = FDesfazer->Pop();
    if (!Posicao) {
        Announce(QStringLiteral("Nada a desfazer"));
        return;
    }
    LerPosicao(*Posicao);
    MesaMudou();
    Announce(QStringLiteral("Jogada desfeita"));
}
